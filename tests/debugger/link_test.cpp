// Whole conversations between morv-debug and a scripted debugger on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/debug_peer.h"
#include "support/image_writer.h"
#include "support/site.h"

namespace morv::test {
namespace {

// The file on disk differs from what the debugger delivers, so the answer tells which one ran.
const std::string on_disk = "function main() { sendToFront(\"r\", \"disk\"); }";

const std::string delivered =           // the line numbers matter
    "function twice(n) {\n"             // 1
    "  var r = n * 2;\n"                // 2
    "  return r;\n"                     // 3
    "}\n"                               // 4
    "function main() {\n"               // 5
    "  var a = 20;\n"                   // 6
    "  var b = twice(a + 1);\n"         // 7
    "  console.log(\"sum\", a + b);\n"  // 8
    "  sendToFront(\"r\", a + b);\n"    // 9
    "}\n";

class Debugger : public testing::Test {
 protected:
  void SetUp() override { where.write("app.js", on_disk); }

  // Starts a CGI run of main() over app.js, with the debugger at the peer's port.
  void start(const std::string& lines = "", const std::string& client = "127.0.0.1",
             const std::string& top = "main()") {
    where.configure("DEBUG_PORT = " + std::to_string(peer.port()) + "\n" + lines);
    command run = where.program({}, "morv-debug");
    const std::string body = request_body({module}, top);
    run.environment = {"REMOTE_ADDR=" + client, "CONTENT_LENGTH=" + std::to_string(body.size())};
    run.input = body;
    running = std::make_unique<process>(run);
  }

  void connect() { ASSERT_TRUE(peer.accept()); }

  // The response records, after the CGI header.
  std::string finish() {
    const finished end = running->wait();
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, "");
    return end.out.substr(end.out.find("\n\n") + 2);
  }

  // Delivers app.js with these lists, then expects a stop with its stack and position.
  void deliver(const std::string& lists, const std::string& source = delivered) {
    connect();
    EXPECT_EQ(peer.receive(), "Mapp.js");
    peer.deliver("s" + source, lists);
  }

  void expect_stop(const std::string& stack, const std::string& position) {
    EXPECT_EQ(peer.receive().substr(0, stack.size()), stack);
    EXPECT_EQ(peer.receive().substr(0, position.size()), position);
  }

  std::string evaluate(const std::string& command) {
    peer.send(command);
    return peer.receive();
  }

  std::string module = "app.js";
  site where;
  debug_peer peer;
  std::unique_ptr<process> running;
};

const std::string sent_from_disk = "s11r14disk";

TEST_F(Debugger, StepsIntoOverAndOutAndEvaluatesInAnyFrame) {
  start();
  deliver("|###|6:$$$|");
  expect_stop("Sapp.js:main:6:", "Bapp.js:6:");
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;a"), "=undefined");
  peer.send("STEP3");
  expect_stop("Sapp.js:main:7:", "Bapp.js:7:");
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;a * 2"), "=40");
  peer.send("STEP2");
  expect_stop("Sapp.js:main:7:16", "Bapp.js:7:16");  // the call itself is a step point
  peer.send("STEP2");
  expect_stop("Sapp.js:main:7:16;app.js:twice:2:", "Bapp.js:2:");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;n"), "=21");
  // The outer frame sees its own variables, and a name of the inner frame is a global there.
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;a = 5"), "=5");
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;n"), "=undefined");
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;fresh = 7"), "=7");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;[n, r, fresh]"), "=[21,undefined,7]");
  peer.send("STEP4");
  expect_stop("Sapp.js:main:8:", "Bapp.js:8:");
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;[a, b]"), "=[5,42]");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"47");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find("s11rP47"), std::string::npos);
}

// The session that docs/protocol.md shows, byte for byte.
TEST_F(Debugger, TheDocumentedSession) {
  start();
  connect();
  const auto frame = [](std::string_view payload) {
    return number_frame(payload.size()) + std::string{payload};
  };
  EXPECT_EQ(frame(peer.receive()), "B7Mapp.js");
  EXPECT_EQ(frame("sfunction main() {\nvar a = 20;\nreturn a;\n}").substr(0, 3), "C42");
  peer.deliver("sfunction main() {\nvar a = 20;\nreturn a;\n}", "|###|2:$$$|");
  EXPECT_EQ(frame(peer.receive()), "C16Sapp.js:main:2:1");
  EXPECT_EQ(frame(peer.receive()), "C11Bapp.js:2:1");
  EXPECT_EQ(frame(evaluate("Eapp.js:main:0:0;1 + 1")), "B2=2");
  peer.send("STEP1");
  EXPECT_EQ(frame(peer.receive()), "B1X");
  finish();
}

TEST_F(Debugger, StepOverRunsTheCallWithoutStopping) {
  start();
  deliver("|###|7:$$$|");
  expect_stop("Sapp.js:main:7:", "Bapp.js:7:");
  peer.send("STEP3");
  expect_stop("Sapp.js:main:7:16", "Bapp.js:7:16");
  peer.send("STEP3");
  expect_stop("Sapp.js:main:8:", "Bapp.js:8:");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

TEST_F(Debugger, StepsOutOfAConstructorAndStopsInModuleCode) {
  start();
  deliver("|###|1:2:$$$|",
          "function P(x) {\n"
          "  this.x = x;\n"
          "}\n"
          "function main() {\n"
          "  var p = new P(3);\n"
          "  sendToFront(\"r\", p.x);\n"
          "}\n");
  EXPECT_EQ(peer.receive(), "S");  // the definition, in module code: no call on the stack
  EXPECT_EQ(peer.receive().substr(0, 10), "Bapp.js:1:");
  peer.send("Bapp.js:2:");
  peer.send("STEP1");
  expect_stop("Sapp.js:main:5:", "Bapp.js:2:");
  peer.send("STEP4");
  expect_stop("Sapp.js:main:6:", "Bapp.js:6:");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "X");
  const std::string response = finish();
  EXPECT_NE(response.find("s11rO3"), std::string::npos) << response;
}

// Each record of a stack is cut at 2047 bytes; the position is not.
TEST_F(Debugger, CutsALongStackRecord) {
  const std::string name = std::string(2037, 'm') + ".js";
  module = name;
  start();
  connect();
  EXPECT_EQ(peer.receive(), ("M" + name).substr(0, 1003));
  peer.deliver("s" + delivered, "|###|2:$$$|");
  EXPECT_EQ(peer.receive(), "S" + name + ":main:7;" + name + ":twice:");
  EXPECT_EQ(peer.receive(), "B" + name + ":2:3");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find("s11rP62"), std::string::npos);
}

TEST_F(Debugger, RepliesToCommandsItCannotCarryOut) {
  start();
  deliver("|###|3:$$$|");
  expect_stop("Sapp.js:main:7:16;app.js:twice:3:", "Bapp.js:3:");
  // The three fixed replies are in Shift_JIS.
  EXPECT_EQ(evaluate("Eapp.js:twice:r"),
            "#\x8E\xAE\x82\xCC\x83t\x83H\x81[\x83}\x83"
            "b\x83g\x95s\x90\xB3(Eapp.js:twice:r)");
  EXPECT_EQ(evaluate("Eapp.js:nobody:0:0;1"),
            "#\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x97\x9A\x97\xF0\x82\xCC\x8Ew\x92\xE8\x95s\x90\xB3");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;twice(1)").substr(0, 26), "#EVAL ERROR: CODE=1860, ME");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;var q = 1").substr(0, 22), "#EVAL ERROR: CODE=1860");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;r +* )").substr(0, 19), "#PARSE ERROR: CODE=");
  // A comment left open is reported where the frame stands, as every other fault of the text.
  EXPECT_EQ(evaluate("Eapp.js:main:0:0;a /* open"),
            "#PARSE ERROR: CODE=1580, MESSAGE='PARSE ERROR 1580 (app.js:7) : コメント不正'");
  // A NUL would end the text that the parser reads, so it is refused rather than read in part.
  EXPECT_EQ(evaluate(std::string{"Eapp.js:main:0:0;a = 9;\0a = 1", 29}).substr(0, 24),
            "#PARSE ERROR: CODE=1015,");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;undefinedThing.x.y").substr(0, 17), "#EVAL ERROR: CODE");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;r; r + 1 // a comment"), "=43");
  peer.send("nonsense");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

// Whatever the debugger sends while stopped, the run ends as it should.
TEST_F(Debugger, SurvivesCommandsOfAnyShape) {
  start();
  deliver("|###|3:$$$|");
  expect_stop("Sapp.js:main:7:16;app.js:twice:3:", "Bapp.js:3:");
  std::mt19937 random{11};
  const std::string pieces[] = {"app.js", ":",   ";",    "$$$", "###",         "twice",
                                "main",   "\\",  "r",    "1",   "(",           "+",
                                "'",      "`${", "\xE3", "\0",  "99999999999", " "};
  for (int round = 0; round < 200; ++round) {
    std::string command(1, "BbTE"[random() % 4]);
    for (int piece = 0; piece < 1 + round % 9; ++piece)
      command += pieces[random() % std::size(pieces)];
    peer.send(command);
    if (command[0] == 'E') peer.receive();
  }
  peer.send("Bapp.js");
  peer.send("bapp.js");
  peer.send("Tapp.js");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

TEST_F(Debugger, StopsWhereAConditionHolds) {
  start();
  deliver(
      "|###|$$$|2:n > 100; 3:n == 21; 4:function h() {}; 8:bad +* syntax; 6:a /* open; "
      "9:noSuchName.x;");
  // A text that ends in a function definition is reported and still taken.
  EXPECT_EQ(peer.receive(), "D評価する式が不正 'function h() {}'");
  EXPECT_EQ(peer.receive(), "D評価する式が不正 'bad +* syntax'");
  EXPECT_EQ(peer.receive(), "D評価する式が不正 'a /* open'");
  expect_stop("Sapp.js:main:7:16;app.js:twice:3:", "Bapp.js:3:");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;r; function g() {}"),
            "D評価する式が不正 'r; function g() {}'");
  EXPECT_EQ(peer.receive().substr(0, 22), "#EVAL ERROR: CODE=2522");  // a function has no text
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;function g() {}; n"), "=21");
  // The breakpoints of a module can be replaced while stopped, under either separator.
  peer.send("Bapp.js:9:");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  expect_stop("Sapp.js:main:9:", "Bapp.js:9:");
  peer.send("Bapp.js");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

TEST_F(Debugger, AConditionThatFailsIsAnsweredAndDoesNotStop) {
  start();
  deliver("|###|$$$|6:noSuchName.x.y;");
  EXPECT_EQ(peer.receive().substr(0, 18), "#EVAL ERROR: CODE=");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

TEST_F(Debugger, TracesCallsAndReturns) {
  start();
  deliver("|1:doubled;###|$$$|");
  EXPECT_EQ(peer.receive(), "Adoubled( n=21 )");
  EXPECT_EQ(peer.receive(), "Rdoubled( 42 )");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find("s11rP62"), std::string::npos);
}

// A call keeps the trace name it was entered with, whatever list replaces its module's while it
// is stopped inside: a plain call, a nested one, a stored method and one that throws.
TEST_F(Debugger, ListsReplacedWhileStoppedInsideTracedCalls) {
  const std::string source =
      "function f(x) {\n"                    // 1
      "  var y = x;\n"                       // 2
      "  if (x == 2) throw 'out';\n"         // 3
      "  if (x > 0) return y + f(x - 1);\n"  // 4
      "  return y;\n"                        // 5
      "}\n"                                  // 6
      "function run() {\n"                   // 7
      "  var o = {m: f};\n"                  // 8
      "  var r = f(1) + o.m(1);\n"           // 9
      "  try { f(2); } catch (e) {}\n"       // 10
      "  sendToFront(\"r\", String(r));\n"   // 11
      "}\n";
  const std::string all_as_tf =
      "Atf( x=1 ) stop Atf( x=0 ) stop Rtf( 0 ) Rtf( 1 ) "
      "Atf( x=1 ) stop Atf( x=0 ) stop Rtf( 0 ) Rtf( 1 ) Atf( x=2 ) stop";
  const std::string none_after_first = "Atf( x=1 ) stop stop Rtf( 1 ) stop stop stop";
  const struct {
    std::vector<std::string> commands;  // sent at every stop, in turn
    std::string trail;                  // the traces, and "stop" for each stop
  } cases[] = {
      {{"Tapp.js:1:tf;"}, all_as_tf},
      {{"Tapp.js:1:other;"},
       "Atf( x=1 ) stop Aother( x=0 ) stop Rother( 0 ) Rtf( 1 ) "
       "Aother( x=1 ) stop Aother( x=0 ) stop Rother( 0 ) Rother( 1 ) Aother( x=2 ) stop"},
      {{"Tapp.js:"}, none_after_first},
      {{"Tapp.js"}, none_after_first},
      {{"Bapp.js:"},
       "Atf( x=1 ) stop Atf( x=0 ) Rtf( 0 ) Rtf( 1 ) "
       "Atf( x=1 ) Atf( x=0 ) Rtf( 0 ) Rtf( 1 ) Atf( x=2 )"},
      {{"bapp.js:2:x > 5;"}, all_as_tf},
      // Lists replaced more than once in one stop: the last one counts.
      {{"Tapp.js:1:other;", "Tapp.js:", "Tapp.js:1:tf;"}, all_as_tf},
      {{"Tapp.js:1:tf;", "Tapp.js:1:other;", "Tapp.js:"}, none_after_first},
  };
  for (const auto& row : cases) {
    start("", "127.0.0.1", "run()");
    deliver("|1:tf;###|2:$$$|", source);
    std::string trail;
    for (std::string message; (message = peer.receive()) != "X";) {
      if (message.starts_with('S')) {
        EXPECT_EQ(peer.receive().substr(0, 10), "Bapp.js:2:") << row.commands[0];
        for (const std::string& command : row.commands) peer.send(command);
        peer.send("STEP1");
        message = "stop";
      }
      trail += (trail.empty() ? "" : " ") + message;
    }
    EXPECT_EQ(trail, row.trail) << row.commands[0];
    EXPECT_NE(finish().find("s11r112"), std::string::npos) << row.commands[0];
  }
}

TEST_F(Debugger, TheStopCommandEndsTheRun) {
  start();
  deliver("|###|2:$$$|");
  expect_stop("Sapp.js:main:7:16;app.js:twice:2:", "Bapp.js:2:");
  peer.send("STEP0");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_TRUE(peer.closed_by_runtime());
  EXPECT_EQ(finish().substr(0, 7), "S141855");
}

// A configuration error once the link is open ends the run without the end message.
TEST_F(Debugger, AFatalErrorClosesTheLinkWithoutTheEndMessage) {
  where.configure("DEBUG_PORT = " + std::to_string(peer.port()) + "\n");
  command run = where.program({}, "morv-debug");
  run.environment = {"REMOTE_ADDR=127.0.0.1", "CONTENT_LENGTH=12x"};
  running = std::make_unique<process>(run);
  connect();
  const bool closed = peer.closed_by_runtime();
  peer.hang_up();
  EXPECT_TRUE(closed);
  EXPECT_NE(running->wait().out.find("8555"), std::string::npos);
}

TEST_F(Debugger, ReadsTheFileWhenTheDebuggerHasNothing) {
  start();
  connect();
  EXPECT_EQ(peer.receive(), "Mapp.js");
  peer.deliver("&&&&");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find(sent_from_disk), std::string::npos);

  start();
  connect();
  EXPECT_EQ(peer.receive(), "Mapp.js");
  peer.deliver("s" + delivered, "&&&&");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find(sent_from_disk), std::string::npos);
}

TEST_F(Debugger, TakesAnImage) {
  const std::string image = in_child([] { return image_of_source(delivered, true); });
  start();
  connect();
  EXPECT_EQ(peer.receive(), "Mapp.js");
  peer.deliver("o" + base64(image), "|###|3:$$$|");
  expect_stop("Sapp.js:main:7:16;app.js:twice:3:", "Bapp.js:3:");
  EXPECT_EQ(evaluate("Eapp.js:twice:0:0;r"), "=42");
  peer.send("STEP1");
  EXPECT_EQ(peer.receive(), "L\"sum\"62");
  EXPECT_EQ(peer.receive(), "X");
  EXPECT_NE(finish().find("s11rP62"), std::string::npos);
}

TEST_F(Debugger, ADeliveredImageGivesWhatItsSourceGives) {
  const std::string source =
      every_kind_source + "function report() { sendToFront(\"r\", main()); }";
  const std::string image = in_child([&] { return image_of_source(source, false); });
  const std::string packed = in_child([&] { return image_of_source(source, true); });
  std::vector<std::string> responses;
  for (const std::string& content : {"s" + source, "o" + base64(image), "o" + base64(packed)}) {
    start("", "127.0.0.1", "report()");
    connect();
    EXPECT_EQ(peer.receive(), "Mapp.js");
    peer.deliver(content, "|###|$$$|");
    EXPECT_EQ(peer.receive(), "X");
    responses.push_back(finish());
  }
  EXPECT_NE(responses[0].find("t14t"), std::string::npos) << responses[0];
  EXPECT_EQ(responses[1], responses[0]);
  EXPECT_EQ(responses[2], responses[0]);
}

TEST_F(Debugger, AHangUpAtAnyStageLeavesARunThatEnds) {
  // Before the module request is answered: the file is read.
  start();
  connect();
  EXPECT_EQ(peer.receive(), "Mapp.js");
  peer.hang_up();
  EXPECT_NE(finish().find(sent_from_disk), std::string::npos);

  // While stopped: the run ends with 1850.
  start();
  deliver("|###|6:$$$|");
  expect_stop("Sapp.js:main:6:", "Bapp.js:6:");
  peer.hang_up();
  EXPECT_EQ(finish().substr(0, 7), "S141850");

  // While traces are sent: the run goes on without a debugger.
  start();
  deliver("|1:doubled;###|$$$|");
  peer.hang_up();
  EXPECT_NE(finish().find("s11rP62"), std::string::npos);
}

TEST_F(Debugger, AFrameOfAbsurdLengthIsALinkFailure) {
  for (const std::string& frame : {"Q" + std::string(16, '9'), "Z" + std::string(25, '9')}) {
    start();
    connect();
    EXPECT_EQ(peer.receive(), "Mapp.js");
    peer.send_raw(frame);
    EXPECT_TRUE(peer.closed_by_runtime());
    EXPECT_NE(finish().find(sent_from_disk), std::string::npos);
  }
}

TEST_F(Debugger, AWrongAcknowledgementIsALinkFailure) {
  start();
  deliver("|###|6:$$$|");
  const std::string stack = peer.receive_unanswered();
  peer.send_raw(number_frame(stack.size() + 1));
  EXPECT_TRUE(peer.closed_by_runtime());
  EXPECT_EQ(finish().substr(0, 7), "S141850");
}

TEST_F(Debugger, ConnectsOnlyToAnAllowedClient) {
  // Without a CLIENT key only a client on this machine gets a debugger.
  start("", "10.1.2.3");
  EXPECT_FALSE(peer.accept(300));
  EXPECT_NE(finish().find(sent_from_disk), std::string::npos);

  start("CLIENT = 10.0.0.1\n");
  EXPECT_FALSE(peer.accept(300));
  EXPECT_NE(finish().find(sent_from_disk), std::string::npos);

  start("CLIENT = 10.0.0.1, 127.0.0.1\n");
  connect();
  EXPECT_EQ(peer.receive(), "Mapp.js");
  peer.deliver("&&&&");
  EXPECT_EQ(peer.receive(), "X");
  finish();
}

TEST_F(Debugger, NoDebuggerListeningMeansNone) {
  const int port = [] {
    const debug_peer gone;
    return gone.port();
  }();
  where.configure("DEBUG_PORT = " + std::to_string(port) + "\n");
  command run = where.program({}, "morv-debug");
  run.input = request_body({"app.js"}, "main()");
  run.environment = {"REMOTE_ADDR=127.0.0.1", "CONTENT_LENGTH=" + std::to_string(run.input.size())};
  EXPECT_NE(output_of(test::run(run)).find(sent_from_disk), std::string::npos);
}

// In a console run morv-debug shows each error line as it is raised; morv shows only the outcome.
TEST(Programs, MorvDebugEchoesErrorLinesInTheConsole) {
  const site where;
  where.write("main.js", "function main() { try { missing.x; } catch (e) {} return 1; }");
  const std::string line = "EVAL ERROR 2035 (main.js:1:";
  EXPECT_EQ(output_of(run(where.program({"-e", "main()", "main.js"}))).find(line),
            std::string::npos);
  const std::string debug =
      output_of(run(where.program({"-e", "main()", "main.js"}, "morv-debug")));
  EXPECT_EQ(debug.substr(0, line.size()), line);
}

TEST(Programs, MorvHasNoSocket) {
  const std::string binary = read_file(std::filesystem::path{MORV_BINARY_DIR} / "morv");
  ASSERT_FALSE(binary.empty());
  for (const std::string_view name : {"socket", "connect", "poll"}) {
    const std::string symbol = std::string(1, '\0') + std::string{name} + std::string(1, '\0');
    EXPECT_EQ(binary.find(symbol), std::string::npos) << name;
  }
  const std::string debug = read_file(std::filesystem::path{MORV_BINARY_DIR} / "morv-debug");
  EXPECT_NE(debug.find(std::string{"\0socket\0", 8}), std::string::npos);
}

}  // namespace
}  // namespace morv::test
