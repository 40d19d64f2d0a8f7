// Sorting with a comparator: numbers, and records by two keys.
function numeric(a, b) {
  return a - b;
}

function by_group_then_id(a, b) {
  if (a.group != b.group) return a.group - b.group;
  return a.id - b.id;
}

function main(n) {
  var numbers = [], records = [];
  var seed = 12345;
  for (var i = 0; i < n; i++) {
    seed = (seed * 1103 + 12345) % 65536;
    numbers[i] = seed;
    records[i] = {group: seed % 100, id: i};
  }
  numbers.sort(numeric);
  records.sort(by_group_then_id);
  var sum = 0, ordered = 0;
  for (var i = 0; i < n; i++) {
    sum = (sum + numbers[i] * (i % 7) + records[i].id * (i % 3)) % 1000003;
    if (i > 0 && numbers[i - 1] <= numbers[i]) ordered++;
  }
  console.log(sum);
  console.log(ordered);
}
