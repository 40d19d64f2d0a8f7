// The journal file: one whole block per run, however many runs end at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "support/loopback.h"
#include "support/request_builder.h"
#include "support/site.h"
#include "support/web_server.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

// The bodies of the blocks, which must follow each other without anything in between.
std::vector<std::string> blocks_of(const std::string& journal) {
  constexpr std::string_view start = "-----  start : ";
  constexpr std::string_view end = "\n=====  end : ";
  std::vector<std::string> blocks;
  for (std::size_t at = 0; at < journal.size();) {
    const std::size_t body = journal.find("  -----\n", at);
    const std::size_t finish = journal.find(end, body);
    const std::size_t next = journal.find("  ===== \n", finish);
    if (journal.compare(at, start.size(), start) != 0 || body == std::string::npos ||
        finish == std::string::npos || next == std::string::npos) {
      ADD_FAILURE() << "not a block: " << journal.substr(at, 100);
      break;
    }
    blocks.push_back(journal.substr(body + 8, finish - body - 8));
    at = next + 9;
  }
  return blocks;
}

TEST(Journal, FiftyRunsEndingAtOnceWriteFiftyWholeBlocks) {
  const site here;
  // Each run journals 40000 bytes, more than one write of a pipe takes at once.
  here.write("app.js",
             "function main(n) { var s = ''; for (var i = 0; i < 4000; i++) s += '0123456789';"
             " console.log(n, s); throw 'done ' + n; }\n");
  here.configure("LOGFILE = " + (here.path() / "logs" / "morv.log").string() + "\n");
  here.write("logs/.keep", "");
  std::vector<std::unique_ptr<process>> runs;
  for (int n = 0; n < 50; ++n) {
    const std::string body =
        modules_record({"app.js"}) + top_record("main(" + std::to_string(n) + ")");
    runs.push_back(std::make_unique<process>(here.request(body)));
  }
  for (const auto& run : runs) EXPECT_EQ(run->wait().status, 0);

  const std::string journal = here.read("logs/morv.log");
  const std::vector<std::string> blocks = blocks_of(journal);
  ASSERT_EQ(blocks.size(), 50U);
  std::set<std::string> seen;
  const std::string digits = [] {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "0123456789";
    return text;
  }();
  for (const std::string& block : blocks) {
    const std::string n = block.substr(4, block.find('"') - 4);
    const std::string expected =
        "(L) " + n + "\"" + digits + "\"\n\nERROR: MESSAGE='done " + n + "'\n";
    EXPECT_TRUE(block == expected) << n << ": " << block.size() << " bytes, not " << expected.size()
                                   << "; ends " << block.substr(block.size() - 40);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 50U);
}

// A web server may end a CGI program once its answer is complete: the journal comes after that.
TEST(Journal, RunsUnderAWebServerWriteTheirBlocksAfterTheirAnswers) {
  const site here;
  here.write("app.js", "function main(n) { console.log(n); }\n");
  here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\n");
  const web_server server{here};
  constexpr int runs = 64;
  std::vector<std::thread> clients;
  for (int client = 0; client < 8; ++client) {
    clients.emplace_back([&server, client] {
      for (int n = client; n < runs; n += 8) {
        server.post(modules_record({"app.js"}) + top_record("main(" + std::to_string(n) + ")"));
      }
    });
  }
  for (std::thread& client : clients) client.join();
  std::size_t blocks = 0;
  for (int wait = 0; wait < 100 && blocks < runs; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
    blocks = blocks_of(here.read("morv.log")).size();
  }
  EXPECT_EQ(blocks, std::size_t{runs});
}

// A client that hangs up while its request runs ends nothing: the run goes on and journals.
TEST(Journal, AClientThatHangsUpLeavesTheRunToFinish) {
  const site here;
  here.write("slow.js",
             "function slow() { sendToFront('a', 1); var s = 0;"
             " for (var i = 0; i < 3000000; i++) { s += 1; } console.log('done ' + s); }\n");
  here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\n");
  const web_server server{here};
  const std::string body = modules_record({"slow.js"}) + top_record("slow()");
  const std::string request =
      "POST /morv HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n\r\n" + body;
  const int client = connect_to(server.port());
  ASSERT_GE(client, 0);
  ASSERT_EQ(send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds{20});
  close(client);
  std::string journal;
  for (int wait = 0; wait < 200 && journal.find("=====  end") == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
    journal = here.read("morv.log");
  }
  EXPECT_NE(journal.find("(L) \"done 3000000\""), std::string::npos) << journal;
}

// ENV = TZ=... changes the zone of both banners, not of the end banner alone.
TEST(Journal, BothBannersTellTheTimeInTheConfiguredZone) {
  const site here;
  here.write("app.js", "function main() {}\n");
  for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
    here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\nENV = TZ=" + zone +
                   "\n");
    const std::string body = modules_record({"app.js"}) + top_record("main()");
    command what = here.request(body);
    what.environment.push_back("TZ=UTC");
    output_of(run(what));
    const std::string journal = here.read("morv.log");
    const std::size_t start = journal.rfind("-----  start : ") + 15;
    const std::size_t end = journal.rfind("=====  end : ") + 13;
    // The two texts are of one run, a moment apart: the same hour.
    EXPECT_EQ(journal.substr(start, 13), journal.substr(end, 13)) << zone << "\n" << journal;
  }
}

TEST(Journal, BannersOfConsoleRunsFatalErrorsAndRequestNames) {
  const site here;
  // A thrown value other than a String leaves no line.
  here.write("main.js", "function main() { console.error('x'); throw 5; }\n");
  here.configure("LOGFILE = " + (here.path() / "a.log").string() + "\n");
  output_of(run(here.program({"-e", "main()", "main.js"})));
  EXPECT_EQ(here.read("a.log"), "-----  start :   -----\n(E) \"x\"\n\n=====  end : " +
                                    here.read("a.log").substr(here.read("a.log").rfind(": ") + 2));

  // A request may choose the file in the journal's directory, but never one the runtime reads,
  // also where the cut to 255 bytes of path would leave such a name.
  const std::size_t room = 255 - here.path().string().size() - 1;
  const std::string long_log(room + 9, 'E');
  for (const std::string& name :
       {std::string{"b.log"}, std::string{"MORV.config"}, std::string{"app.js"},
        std::string{"x.JO"}, std::string{"../c.log"}, std::string{".."}, long_log,
        std::string(room - 3, 'D') + ".js.txt", std::string(room - 7, 'C') + ".config.txt"}) {
    run(here.request("l" + wire_token(name)));
  }
  EXPECT_EQ(blocks_of(here.read("b.log")).size(), 1U);
  EXPECT_EQ(blocks_of(here.read(long_log.substr(0, room))).size(), 1U);
  EXPECT_EQ(blocks_of(here.read("a.log")).size(), 8U);
  EXPECT_TRUE(here.read("MORV.config").starts_with("MODULE_DIR"));
  EXPECT_FALSE(fs::exists(here.path() / (std::string(room - 3, 'D') + ".js")));
  EXPECT_FALSE(fs::exists(here.path() / (std::string(room - 7, 'C') + ".config")));

  // A fatal error before the request writes the banners alone.
  here.configure("LOGFILE = " + (here.path() / "f.log").string() + "\nTIME_INTERVAL = 12s\n");
  const finished fatal = run(here.request(""));
  EXPECT_TRUE(fatal.out.starts_with("S148555")) << fatal.out;
  EXPECT_EQ(blocks_of(here.read("f.log")), std::vector<std::string>{""});
  // When the journal fails too, the web server's error log gets both records, a line each.
  const std::string missing = (here.path() / "missing/f.log").string();
  here.configure("LOGFILE = " + missing + "\nTIME_INTERVAL = 12s\n");
  const finished both = run(here.request(""));
  const std::string interval = "configファイルのTIME_INTERVALは整数を設定してください。";
  const std::string lost = "open&lock of jounal file(" + missing + ")";
  const std::string records[] = {"S148555" + length_field(interval.size()) + interval,
                                 "S149999" + length_field(lost.size()) + lost};
  EXPECT_EQ(both.out, records[0] + records[1]);
  EXPECT_EQ(both.err, records[0] + "\n" + records[1] + "\n");
}

// Only a lock that other runs hold is waited for, 50 tries 100 ms apart; a file that cannot be
// opened at all is given up at once. A preloaded library counts the pauses and cuts them short.
TEST(Journal, OnlyALockHeldElsewhereIsWaitedFor) {
  const site here;
  here.write("logs/.keep", "");
  here.write("held.log", "");
  const int held = open((here.path() / "held.log").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const char* const sanitizer = std::getenv("ASAN_OPTIONS");
  const struct {
    std::string file;
    std::size_t pauses;
  } cases[] = {{"logs", 0}, {"missing/morv.log", 0}, {"held.log", 49}};
  for (const auto& one : cases) {
    const std::string path = (here.path() / one.file).string();
    here.configure("LOGFILE = " + path + "\n");
    const fs::path pauses = here.path() / ("pauses " + std::to_string(&one - cases));
    command what = here.request("");
    what.environment.push_back("LD_PRELOAD=" MORV_SLEEP_COUNTER_PATH);
    what.environment.push_back("MORV_SLEEP_COUNT=" + pauses.string());
    // The sanitizers' runtime must otherwise come first.
    what.environment.push_back(std::string{"ASAN_OPTIONS="} + (sanitizer ? sanitizer : "") +
                               ":verify_asan_link_order=0");
    const finished run = morv::test::run(what);
    EXPECT_NE(run.out.find("S141800"), std::string::npos) << run.out;
    const std::string message = "open&lock of jounal file(" + path + ")";
    EXPECT_EQ(run.err, "S149999" + length_field(message.size()) + message + "\n");
    EXPECT_EQ(read_file(pauses).size(), one.pauses) << one.file;
  }
  close(held);
}

// Writes that fail, as on a full disk, are not reported: the answer stands and the run ends well.
TEST(Journal, AFullDiskLeavesTheAnswerWhole) {
  const site here;
  here.write("app.js", "function main() { console.log('x'); sendToFront('a', 1); }\n");
  here.configure("LOGFILE = /dev/full\n");
  const finished run =
      morv::test::run(here.request(modules_record({"app.js"}) + top_record("main()")));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with("s11aO1C10101110")) << run.out;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace morv::test
