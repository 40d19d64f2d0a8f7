// Run with: build/release/morv -e 'main()' examples/hello.js

function greeting(name) {
  return `Hello, ${name}!`;
}

function main() {
  console.log(greeting('world'));
}
