// Constructors, methods stored on the object, and object literals.
function vec_length2() {
  return this.x * this.x + this.y * this.y;
}

function vec_add(other) {
  return new Vec(this.x + other.x, this.y + other.y);
}

function Vec(x, y) {
  this.x = x;
  this.y = y;
  this.length2 = vec_length2;
  this.add = vec_add;
}

function main(n) {
  var sum = new Vec(0, 0);
  var total = 0;
  for (var i = 0; i < n; i++) {
    var v = new Vec(i % 10, i % 7);
    sum = sum.add(v);
    total = (total + v.length2()) % 1000003;
    var p = {name: 'p', id: i, tags: [i, i + 1], pos: {x: i % 5, y: 1}};
    total = (total + p.tags[1] + p.pos.x + p.id % 3) % 1000003;
  }
  console.log(sum.x);
  console.log(sum.y);
  console.log(total);
}
