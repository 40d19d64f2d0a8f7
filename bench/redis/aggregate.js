// The count and the sum of the values of the keys of one list, in one aggregation.
function main(list, library, address) {
  var db = openDb(0, library, address);
  var result = redis_aggregate(db, 'item:[' + list + ']', {count: 1, sum: 'value'});
  console.log(result[0][2][0]);
  console.log(result[0][2][1]);
}
