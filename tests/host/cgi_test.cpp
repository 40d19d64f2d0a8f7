// Whole requests through a real web server, and the answers that come back.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "host/wire.h"
#include "support/request_builder.h"
#include "support/site.h"
#include "support/web_server.h"

namespace morv::test {
namespace {

constexpr std::string_view header = "Content-type: text/plane;charset=UTF-8\n\n";

// The two parts of the X record that ends a body: the first 'X' from which two tokens fill the
// rest.
std::pair<std::string, std::string> token_of(const std::string& body) {
  for (std::size_t at = body.find('X'); at != std::string::npos; at = body.find('X', at + 1)) {
    try {
      wire_reader reader{std::string_view{body}.substr(at + 1)};
      std::string plain = reader.read_name();
      std::string scrambled = reader.read_text();
      if (reader.at_end()) return {plain, scrambled};
    } catch (const raised_error&) {
      // Not the record's start.
    }
  }
  return {};
}

const char* const echo_module = R"(
function main() {
  sendToFront('text', text);
  sendToFront('number', number);
  sendToFront('real', real);
  sendToFront('list', list);
  sendToFront('table', table);
  sendToFront('third', keyed[3]);
  sendToFront('named', keyed['k']);
  sendToFront('nothing', undefined);
  sendToFront('yes', true);
  sendToFront('ip', client_ip);
  sendToFront('configured', configured);
  alertToFront('hello world');
  alertToFront(undefined);
}
)";

TEST(Cgi, EveryRecordKindInAndOut) {
  const site here;
  here.write("app.js", echo_module);
  here.configure("VAR = 'configured':[1.25, 'x']\n");
  const web_server server{here};

  const std::string objects =
      "a" + count_field(2) + "18^A500001" + "O7" + wire_token("in") +  //
      "A" + count_field(2) + wire_token("list") + "18^A500001" + "b41e-3" + "h" + count_field(1) +
      "18^H500002" + wire_token("deep") + "Q123" + "H" + count_field(2) + wire_token("table") +
      wire_token("k y") + "18^H500002" + wire_token("n") + "N" + "I" + count_field(2) +
      wire_token("keyed") + "O3" + wire_token("three") + wire_token("k") + "P42" + "x" +
      count_field(1) + wire_token("dropped") + wire_token("a") + "O1";
  const std::string body =
      "T10\n" + modules_record({"app.js"}) + top_record("main()") + "E10" + token_record("", "") +
      "l10L" + strings_record({{"text", "\xE3\x81\x82 b"}}) +
      counted_record('I', 1, wire_token("number") + "3-12") +
      counted_record('D', 1, wire_token("real") + "132.5") + counted_record('A', 6, objects) + "\n";
  const http_answer answer = server.post(body);
  ASSERT_EQ(answer.status, 200) << server.error_log();
  EXPECT_NE(answer.headers.find("Content-type: text/plane;charset=UTF-8"), std::string::npos)
      << answer.headers;
  // Nested containers come before their parents; the D record's text is a Float.
  EXPECT_EQ(answer.body,
            "s14textC13%E3%81%82%20b"
            "s16numberQ-12"
            "s14reald2.5"
            "A1218^A500001O712in"
            "A1214list18^A500001f0.001"
            "H1118^H50000214deepQ123"
            "H1215tableB5k%20y18^H50000211nO0"
            "s15third15three"
            "s15namedP42"
            "s17nothing10"
            "s13yes14true"
            "s12ip19127.0.0.1"
            "A12210configurede1.2511x"
            "s219XYZBCA_ALERT_ABCZYXC13hello%20world"
            "s219XYZBCA_ALERT_ABCZYX10"
            "C131221010")
      << answer.body;
}

TEST(Cgi, TokenTravelsFromEachAnswerToTheNextRequest) {
  const site here;
  here.write("app.js", "function main(n) { sendToFront('n', n); }\n");
  here.configure("TOKEN_KEY = key 1\nTIME_INTERVAL = 60\n");
  const web_server server{here};
  const std::string call = modules_record({"app.js"}) + top_record("main(1)");

  // A request that fails in its records still gets a token: there is no other way to a first one.
  http_answer answer = server.post("Z");
  ASSERT_TRUE(answer.body.starts_with("S141750")) << answer.body;
  auto [plain, scrambled] = token_of(answer.body);
  EXPECT_TRUE(plain.starts_with("key 1")) << plain;
  EXPECT_NE(answer.body.find("XC"), std::string::npos) << "a blank makes the plain part encoded";

  for (int round = 0; round < 3; ++round) {
    answer = server.post(token_record(plain, scrambled) + call);
    ASSERT_TRUE(answer.body.starts_with("s11nO1C10101110X")) << answer.body;
    std::tie(plain, scrambled) = token_of(answer.body);
  }

  std::string forged = scrambled;
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  for (const std::string& bad :
       {token_record(plain, forged), token_record("key 2" + plain.substr(5), scrambled),
        token_record("", ""), std::string{}}) {
    answer = server.post(bad + call);
    EXPECT_TRUE(answer.body.starts_with("S141775")) << answer.body;
    EXPECT_NE(answer.body.find("%E8%AA%8D%E8%A8%BC%E3%82%A8%E3%83%A9%E3%83%BC"), std::string::npos);
    EXPECT_TRUE(answer.body.ends_with("X12NG12NG")) << answer.body;
  }
  // Without a TOP text or without a module a good token is refused too.
  for (const auto& [part, code] : {std::pair{modules_record({"app.js"}), "S141800"},
                                   std::pair{top_record("main(1)"), "S141805"}}) {
    answer = server.post(token_record(plain, scrambled) + part);
    EXPECT_TRUE(answer.body.starts_with(code)) << answer.body;
    EXPECT_TRUE(answer.body.ends_with("X12NG12NG")) << answer.body;
  }
}

// morv sets no time bound on a run: the web server's does. lighttpd's read-timeout ends a run that
// sends nothing for that long, and the server answers other requests meanwhile.
TEST(Cgi, TheWebServersReadTimeoutEndsARunThatNeverEnds) {
  const site here;
  // A minute stands for a loop without end, and lets the test end even when the setting fails.
  here.write("app.js",
             "function forever() { var end = Date.now() + 60000; while (Date.now() < end) {} }\n"
             "function main() { sendToFront('n', 1); }\n");
  const web_server server{here, "cgi.limits = (\"read-timeout\" => 1)\n"};
  std::future<http_answer> looping = std::async(std::launch::async, [&server] {
    return server.post(modules_record({"app.js"}) + top_record("forever()"));
  });
  int answered = 0;
  while (looping.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout) {
    EXPECT_EQ(server.post(modules_record({"app.js"}) + top_record("main()")).body,
              "s11nO1C10101110");
    ++answered;
  }
  EXPECT_GT(answered, 0);
  EXPECT_EQ(looping.get().status, 504);

  // The process is gone, not only the answer.
  const std::string log = server.error_log();
  const std::size_t at = log.find("read timeout on CGI");
  ASSERT_NE(at, std::string::npos) << log;
  const pid_t pid = std::atoi(log.c_str() + log.find("(pid: ", at) + 6);
  ASSERT_GT(pid, 0) << log;
  bool gone = false;
  for (int wait = 0; wait < 100 && !gone; ++wait) {
    gone = kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(gone) << pid;
}

// A fatal error of the start-up has no header to send: the record is the whole output. lighttpd
// answers 500 for it, or passes it on when it reads the record before it sees the program end.
// What the server logs of the program's standard error holds the record as a line of its own.
TEST(Cgi, AFatalStartUpErrorReachesTheServersErrorLog) {
  const site here;
  here.configure("TOKEN_KEY = 'open\n");
  const web_server server{here};
  const http_answer answer = server.post("");
  const std::string record = "S148555233Configのフォーマット不正";
  EXPECT_TRUE(answer.status == 500 || (answer.status == 200 && answer.body == record))
      << answer.status << answer.headers << answer.body;
  EXPECT_EQ(server.programs_log(), record + "\n");
}

// The deployment guide's Apache example as it stands, under both of Apache's ways to run CGI
// programs: it starts, it passes on morv's answer, a query string does not make the run a console
// run, and the record of a fatal start-up error reaches Apache's error log. mod_cgi logs it as a
// line of its own with bytes beyond ASCII escaped; mod_cgid's programs write to the log directly.
TEST(Cgi, TheGuidesApacheExampleUnderBothCgiModules) {
  const std::string message = "Configのフォーマット不正";
  std::string escaped;
  for (const char c : message) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
    escaped += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string{hex};
  }
  for (const apache_cgi module : {apache_cgi::prefork_mod_cgi, apache_cgi::event_mod_cgid}) {
    const site here;
    here.write("app.js",
               "function main(n) { sendToFront('ip', client_ip); sendToFront('n', n); }\n");
    const apache_server server{here, module};
    const std::string call = modules_record({"app.js"}) + top_record("main(7)");
    http_answer answer = server.post(call);
    EXPECT_EQ(answer.status, 200) << server.error_log();
    EXPECT_NE(answer.headers.find("\r\nContent-Type: text/plane;charset=UTF-8\r\n"),
              std::string::npos)
        << answer.headers;
    EXPECT_EQ(answer.body, "s12ip19127.0.0.1s11nO7C10101210");
    // Apache makes arguments of a query without '=': they choose no console run.
    answer = server.post("", "-e+main()+app.js");
    EXPECT_TRUE(answer.body.starts_with("S141775")) << answer.status << answer.body;

    here.configure("TOKEN_KEY = 'open\n");
    answer = server.post("");
    EXPECT_EQ(answer.status, 500) << answer.body;
    const std::string record = "S148555233" + message;
    const std::string logged = module == apache_cgi::prefork_mod_cgi
                                   ? "AH01215: stderr from " + (here.path() / "morv").string() +
                                         ": S148555233" + escaped + "\n"
                                   : "\n" + record + "\n";
    const std::string log = server.error_log();
    EXPECT_NE(log.find(logged), std::string::npos) << logged << "\n" << log;
    EXPECT_NE(log.find("End of script output before headers: morv\n"), std::string::npos) << log;
  }
}

// Every answer reaches the client, also of a run that uses no byte of what was posted: a chunked
// body, which Apache hands on without a length, so that the request is empty, and a body beside a
// query without '=', which makes arguments, so that the run reads no request. Apache's mod_cgid
// loses an answer when the program leaves a body unread. lighttpd gathers a chunked body and
// gives its length, so that there it is read as any other. The body runs to several pipe's
// worths, so that a program that stops reading early is caught in the act.
TEST(Cgi, EveryAnswerArrivesWhateverTheRunReadsOfThePostedBody) {
  const site here;
  here.write("app.js", "function main(n) { sendToFront('n', n); }\n");
  std::string body = modules_record({"app.js"}) + top_record("main(7)");
  body += std::string(300000, '\n');
  const std::string whole = "s11nO7C10101110";
  const std::string no_top = "S141800";
  const std::string refused = "S141775";
  for (const apache_cgi module : {apache_cgi::prefork_mod_cgi, apache_cgi::event_mod_cgid}) {
    const apache_server server{here, module};
    for (int round = 0; round < 5; ++round) {
      EXPECT_TRUE(server.post(body, "", true).body.starts_with(no_top)) << server.error_log();
      EXPECT_EQ(server.post(body, "a=1").body, whole) << server.error_log();
      EXPECT_TRUE(server.post(body, "-e+main()+app.js").body.starts_with(refused))
          << server.error_log();
    }
    // A fatal start-up error has no answer to lose, but Apache's own page must arrive too.
    here.configure("TOKEN_KEY = 'open\n");
    EXPECT_EQ(server.post(body).status, 500) << server.error_log();
    here.configure("");
    EXPECT_EQ(server.error_log().find("AH00574"), std::string::npos) << server.error_log();
  }
  const web_server server{here};
  for (int round = 0; round < 5; ++round) {
    EXPECT_EQ(server.post_chunked(body).body, whole) << server.error_log();
    EXPECT_EQ(server.post(body, "morv?a=1").body, whole) << server.error_log();
  }
}

// The code of the S record that follows the header.
std::string error_code_of(const std::string& out) {
  if (!out.starts_with(header) || out.size() < header.size() + 7) return out;
  const std::string_view record = std::string_view{out}.substr(header.size());
  return record.starts_with("S14") ? std::string{record.substr(3, 4)} : std::string{record};
}

TEST(Cgi, BadRequestsGetTheirNumberedErrorAndAJournalLine) {
  const site here;
  here.write("app.js", "function main() {}\nfunction f(x) { return x; }\n");
  here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\n");
  const std::string app = modules_record({"app.js"});
  struct bad_request {
    std::string body;
    std::string code;
  };
  const bad_request cases[] = {
      {"", "1800"},
      {"\n\n", "1800"},
      {top_record("main()"), "1805"},
      {"Z", "1750"},
      {"Mx", "1500"},
      {"M1", "1505"},
      {"M11Q", "1540"},
      {"M119999", "1545"},
      {modules_record({"..\\x.js"}), "1170"},
      {modules_record({"C:\\x.js"}), "1170"},
      {modules_record({"/x.js"}), "1170"},
      {modules_record({"x"}), "1170"},
      {modules_record({"x.txt"}), "1170"},
      {modules_record({std::string{"a\0.js", 5}}), "1170"},
      {modules_record({"x.j"}), "1175"},
      {modules_record(std::vector<std::string>(128, "app.js")), "1735"},
      {modules_record({"missing.js"}) + top_record("main()"), "1165"},
      {"P" + wire_token(std::string(256, 'x')), "1740"},
      {"E" + wire_token(std::string(256, 'x')), "1745"},
      {"Px", "1530"},
      {"P19", "1535"},
      {"Q" + std::string{"B3%4G"} + "10", "1510"},
      {app + counted_record('S', 1, "x"), "1520"},
      {app + counted_record('S', 9, wire_token("a") + wire_token("b")), "1505"},
      {app + counted_record('S', 1, wire_token("a") + "9"), "1535"},
      {app + counted_record('I', 1, wire_token("a") + ";"), "1550"},
      {app + counted_record('I', 1, wire_token("a") + "31-2"), "1555"},
      {app + counted_record('I', 1, wire_token("a") + ":9999999999"), "1555"},
      {app + counted_record('I', 1, wire_token("a") + ":2147483648"), "1555"},
      // Variables' texts share one store with the modules' code.
      {app + strings_record({{"v", std::string(4 << 20, 'x')}}), "1435"},
      {app + counted_record('D', 1, wire_token("a") + "11x"), "1700"},
      {app + counted_record('A', 1, "A" + count_field(1) + wire_token("a") + "!"), "1560"},
      {app + counted_record('A', 1, "A" + count_field(1) + wire_token("a") + "b41.5x"), "1570"},
      {app + counted_record('A', 1, "A" + count_field(1) + wire_token("a") + "18^A500001"), "1575"},
      {app + counted_record('A', 1, "a" + count_field(0) + wire_token("list")), "1705"},
      {app + counted_record('A', 1, "a" + count_field(0) + "18^A000000"), "1705"},
      {app + counted_record('A', 1, "I" + count_field(1) + wire_token("k") + "b31.5O1"), "1560"},
      {app + counted_record('A', 1, "A" + count_field(999999) + wire_token("a")), "1505"},
      {app +
           [] {
             std::string objects;
             for (int i = 1; i <= 1025; ++i) {
               objects += "a" + count_field(0) + wire_token("^A" + std::to_string(500000 + i));
             }
             return counted_record('A', 1025, objects);
           }(),
       "1710"},
      {app + top_record("main"), "1725"},
      {app + top_record("1 + 2"), "1725"},
      {app + top_record("x = f()"), "1725"},
      {app + top_record("f(1) + 1"), "1725"},
      {app + top_record("f(1) +"), "1730"},
      // Values side by side are refused, not run in part; the text ends at its first ';'.
      {app + top_record("f(1), f(2)"), "1725"},
      {app + top_record(std::string{"f(1)\0f(2)", 9}), "1015"},
      {app + top_record("f(1) 5"), "1725"},
      {app + top_record("f.run(5) 7"), "1725"},
      {app + top_record("f(1); g()"), ""},
      {app + top_record("f(1); )))"), ""},
      {app + top_record("f(function () {})"), "1720"},
      {app + top_record("f(openDb(0, 'lib', 'r://elsewhere/1'))"), "1725"},
      {app + top_record("f(x = 1)"), "1725"},
      {app + top_record("f([1, y++])"), "1725"},
      {app + top_record("f({a: eval('1')})"), "1725"},
      {app + top_record("f(`${x}`)"), "1725"},
      {app + top_record("f(parseInt('1'), -1 * 2, [1, 'a'], {k: f(2)})"), ""},
  };
  std::size_t failures = 0;
  for (const bad_request& one : cases) {
    const finished run = morv::test::run(here.request(one.body));
    EXPECT_EQ(run.status, 0) << one.body;
    EXPECT_EQ(run.err, "") << one.body;
    const std::string code = error_code_of(run.out);
    if (one.code.empty()) {
      EXPECT_EQ(run.out, std::string{header} + "C10101010") << one.body;
      continue;
    }
    ++failures;
    EXPECT_EQ(code, one.code) << one.body << "\n" << run.out;
  }
  const std::string journal = here.read("morv.log");
  std::size_t blocks = 0;
  for (std::size_t at = journal.find("-----  start : "); at != std::string::npos;
       at = journal.find("-----  start : ", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, std::size(cases));
  for (const bad_request& one : cases) {
    if (!one.code.empty()) {
      EXPECT_NE(journal.find("ERROR " + one.code + " ("), std::string::npos) << one.code;
    }
  }
  EXPECT_GT(failures, 0U);
}

// Damaged requests: each must end with a record, never a crash or a hang.
TEST(Cgi, DamagedBodiesNeverCrash) {
  const site here;
  here.write("app.js", "function main(x) { sendToFront('x', x); sendToFront('list', list); }\n");
  const std::string good =
      modules_record({"app.js"}) + top_record("main([1, 'a'])") + strings_record({{"s", "t"}}) +
      counted_record('A', 2,
                     "a" + count_field(1) + "18^A500001" + "O1" + "A" + count_field(2) +
                         wire_token("list") + "18^A500001" + "b41e-3");
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245 + 12345;
    return seed >> 8;
  };
  std::vector<std::unique_ptr<process>> runs;
  for (int round = 0; round < 200; ++round) {
    std::string body = good;
    for (std::uint32_t changes = 1 + next() % 3; changes > 0; --changes) {
      const std::size_t at = next() % body.size();
      switch (next() % 3) {
        case 0: body[at] = static_cast<char>(next()); break;
        case 1: body.erase(at, 1 + next() % 4); break;
        default: body.insert(at, 1, "0123456789AMNZa^%\n"[next() % 18]);
      }
    }
    runs.push_back(std::make_unique<process>(here.request(body)));
    if (runs.size() == 16 || round == 199) {
      for (const auto& run : runs) {
        const finished done = run->wait();
        EXPECT_EQ(done.status, 0);
        EXPECT_EQ(done.err, "");
        EXPECT_TRUE(done.out.starts_with(header)) << done.out;
        const std::string_view answer = std::string_view{done.out}.substr(header.size());
        EXPECT_TRUE(answer.find("C1") != std::string_view::npos || answer.find("S") == 0 ||
                    answer.find("S1") != std::string_view::npos)
            << answer;
      }
      runs.clear();
    }
  }
}

// What a slow client or an impatient one does to the pipes.
TEST(Cgi, PiecesAndHangUps) {
  const site here;
  here.write("app.js",
             "function main(n) { var s = 'x'; while (s.length < n) s += s;"
             " sendToFront('s', s); console.error('sent'); }\n");
  here.configure("LOGFILE = " + (here.path() / "morv.log").string() + "\n");
  const std::string small = modules_record({"app.js"}) + top_record("main(4)");
  std::string pieces;
  for (const char c : small) pieces += std::string{"printf '%s' '"} + c + "'; sleep 0.001; ";
  const std::string length = "CONTENT_LENGTH=" + std::to_string(small.size());
  const std::string slow = output_of(run({.program = "bash",
                                          .arguments = {"bash", "-c", "(" + pieces + ") | ./morv"},
                                          .environment = {length, "GATEWAY_INTERFACE=CGI/1.1"},
                                          .directory = here.path()}));
  EXPECT_EQ(slow, std::string{header} + "s11s14xxxxC10101110");

  // The client is gone before the answer is: the journal is written all the same.
  const std::string large = modules_record({"app.js"}) + top_record("main(1000000)");
  const std::string script =
      "printf '%s' '" + large + "' | ./morv | (exec <&-; sleep 0.5); echo ${PIPESTATUS[1]}";
  const std::string status =
      output_of(run({.program = "bash",
                     .arguments = {"bash", "-c", script},
                     .environment = {"CONTENT_LENGTH=" + std::to_string(large.size()),
                                     "GATEWAY_INTERFACE=CGI/1.1"},
                     .directory = here.path()}));
  EXPECT_EQ(status, "0\n");
  EXPECT_NE(here.read("morv.log").find("(E) \"sent\"\n\n=====  end : "), std::string::npos)
      << here.read("morv.log");
}

}  // namespace
}  // namespace morv::test
