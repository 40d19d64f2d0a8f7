// Nothing to do: the cost of a process that answers at once.
function main() {}
