// A small sales book kept in Redis, called by a front end over CGI.
//
// Each sale is the key amount:REGION:ID holding its amount, with item:REGION:ID naming what was
// sold. The list ids:REGION holds the ids of a region, and the list regions the regions in
// byte order. The configuration's VAR lines give redis_library and redis_address.

var db = openDb(0, redis_library, redis_address);

// One sale; answers with its id.
function record(region, item, amount) {
  var id = redis_command(db, 'INCR sale:next');
  redis_linsert(db, 'regions', region);
  redis_command(db, 'RPUSH ids:%1 %2', [[region, id]]);
  redis_command(db, 'MSET amount:%1:%2 %3 item:%1:%2 %4', [[region, id, amount, item]]);
  sendToFront('id', id);
}

// Every sale: region, id, item and amount, region by region.
function list() {
  var rows = redis_get(db, 'amount:[regions]:[ids:$1]', [1, 2, 'value']);
  for (var row of rows) {
    row[3] = parseInt(row[2]);
    row[2] = redis_command(db, 'GET item:%1:%2', [[row[0], row[1]]])[0];
  }
  sendToFront('sales', rows);
}

// Per region: the number of sales, their sum and the largest.
function byRegion() {
  var totals = {};
  for (var row of redis_aggregate(db, 'amount:[regions]:[ids:$1]',
                                  {key: 1, count: 1, sum: 'value', max: 'value'})) {
    totals[row[0]] = row[2];
  }
  sendToFront('totals', totals);
}

// Forgets every sale.
function reset() {
  redis_delete(db, 'amount:[regions]:[ids:$1]');
  redis_delete(db, 'item:[regions]:[ids:$1]');
  redis_delete(db, 'ids:[regions]');
  redis_delete(db, 'regions');
  sendToFront('left', redis_keys(db, 'ids:[regions]'));
}
