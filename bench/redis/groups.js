// An aggregation with one group for every key of a list.
function main(list, library, address) {
  var db = openDb(0, library, address);
  var result = redis_aggregate(db, 'item:[' + list + ']', {group: 1, count: 1});
  console.log(result[0][2].length);
}
