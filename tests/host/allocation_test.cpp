// Every allocation of a whole run, made to fail one after the other. Each time the run must end
// with the right answer or with error 1400 (8555 before the request is read), never with a crash,
// and a CGI run must still write its journal block. Only the test builds can fail allocations.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "support/request_builder.h"
#include "support/site.h"

namespace morv::test {
namespace {

// A little of every folder: text, containers, numbers, patterns, dates, errors and eval.
const char* const busy_module = R"(
function Point(x) { this.x = x; }
function work(n) {
  var parts = [];
  for (var i = 0; i < n; i++) parts.push(`p${i}`);
  var h = {count: parts.length, joined: parts.join('-')};
  var found = h.joined.match(/p(\d)-p(\d)/);
  var sorted = [3, 1, 2].sort(function (a, b) { return a - b; });
  var when = new Date(2024, 0, 2, 3, 4, 5);
  var caught = '';
  try { [][1]; } catch (e) { caught = e.name; }
  var p = new Point(eval('1 + 2'));
  return [h.count, found[1], sorted, when.getMonth(), caught, p.x, Math.max(4, 9),
          'a,b'.split(','), parseFloat('2.5') * 2, h.joined.replace(/-/g, '+').length];
}
function main() { console.log(work(12)); }
function answer() { sendToFront('result', work(12)); }
)";

struct failing_run {
  std::string out;
  std::string err;
  int status;
};

failing_run run_failing(command what, long allocation) {
  what.environment.push_back("MORV_FAIL_ALLOCATION=" + std::to_string(allocation));
  const finished run = morv::test::run(what);
  std::string err;
  std::istringstream lines{run.err};
  for (std::string line; std::getline(lines, line);) {
    // A run that a failure ended early may leave values behind; leaks have tests of their own.
    if (line.starts_with("leak:")) continue;
    // The host's own records go to the web server's log too, alone once the answer is closed (and
    // before the command line is read, a run cannot know that it is a console run).
    if (!line.starts_with("S148555") && !line.starts_with("S149999")) err += line + "\n";
  }
  return {run.out, err, run.status};
}

long allocations_of(const command& what) {
  const failing_run counted = run_failing(what, 0);
  const std::string mark = "allocations: ";
  const std::size_t at = counted.err.find(mark);
  return at == std::string::npos ? 0 : std::stol(counted.err.substr(at + mark.size()));
}

void expect_each_failure_handled(const command& what, const std::string& right,
                                 const std::function<void(long)>& also) {
  const long total = allocations_of(what);
  ASSERT_GT(total, 50);
  for (long allocation = 1; allocation <= total; ++allocation) {
    const failing_run run = run_failing(what, allocation);
    EXPECT_EQ(run.status, 0) << "allocation " << allocation;
    EXPECT_EQ(run.err, "") << "allocation " << allocation;
    const bool refused =
        run.out.find("1400") != std::string::npos || run.out.find("8555") != std::string::npos;
    EXPECT_TRUE(refused || run.out == right) << "allocation " << allocation << ": " << run.out;
    also(allocation);
  }
}

TEST(Allocation, EveryFailureOfAConsoleRunIsAnError) {
  const site here;
  here.write("busy.js", busy_module);
  const command what = here.program({"-e", "main()", "busy.js"});
  const std::string right = output_of(run(what));
  ASSERT_NE(right.find("[12,\"0\",[1,2,3]"), std::string::npos) << right;
  expect_each_failure_handled(what, right, [](long) {});
}

TEST(Allocation, EveryFailureOfARequestIsAnErrorAndJournaled) {
  const site here;
  here.write("busy.js", busy_module);
  here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\n");
  const std::string body = modules_record({"busy.js"}) + top_record("answer()");
  const command what = here.request(body);
  const std::string right = output_of(run(what));
  ASSERT_NE(right.find("result"), std::string::npos) << right;
  std::size_t blocks = 1;
  expect_each_failure_handled(what, right, [&](long allocation) {
    const std::string journal = here.read("morv.log");
    std::size_t ends = 0;
    for (std::size_t at = journal.find("=====  end : "); at != std::string::npos;
         at = journal.find("=====  end : ", at + 1)) {
      ++ends;
    }
    // A failure before the configuration is read has no journal to write to.
    if (ends > blocks) blocks = ends;
    EXPECT_EQ(journal.find("-----  start : ", journal.rfind("=====  end : ")), std::string::npos)
        << "allocation " << allocation << ": a block was cut short";
  });
  EXPECT_GT(blocks, 10U);
}

}  // namespace
}  // namespace morv::test
