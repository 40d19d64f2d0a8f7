// The console runner, and the command line.
#include <gtest/gtest.h>

#include "support/request_builder.h"
#include "support/site.h"

namespace morv::test {
namespace {

TEST(Console, RunsTheFilesInOrderThenTheTopCall) {
  const site here;
  here.write("a.js", "var order = 'a';\n");
  here.write("b.js", "order += 'b';\nfunction main(x) { console.log(order, x); }\n");
  // b.js appends to the variable that a.js declares, so "ab" needs both files loaded in the order
  // given. The string is printed in quotes and the number follows it with nothing between.
  EXPECT_EQ(output_of(run(here.program({"-e", "main(1)", "a.js", "b.js"}))), "(L) \"ab\"1\n");
  // Files may stand before the option.
  EXPECT_EQ(output_of(run(here.program({"a.js", "b.js", "-e", "main(2)"}))), "(L) \"ab\"2\n");
}

TEST(Console, ReportsWhatLeavesTheTopCall) {
  const site here;
  const struct {
    const char* body;
    // The whole expected output. A hex escape takes in every hex digit after it, so \x46 has to
    // end its own literal where the next text opens with E or b.
    std::string printed;
  } cases[] = {
      // Only an error or a String is printed, and neither ends its line.
      {"throw 'no';", "ERROR\x81\x46 no"},
      {"throw 5;", ""},
      {"throw [1, 'a'];", ""},
      {"var a = []; a[-1];",
       "ERROR  2025\x81\x46"
       "EVAL ERROR 2025 (main.js:1:31) : インデックス不正"},
      {"sendToFront('n', 5); alertToFront('x');", ""},
      {"Exception('bad', 'E1');", ""},
      {"throw Exception('bad', 'E1');",
       "ERROR  E1\x81\x46"
       "bad"},
  };
  for (const auto& one : cases) {
    // The wrapper fixes the position in the index error: "function main() { " is 18 characters and
    // "var a = []; " is 12, so a[-1] starts at column 31. Changing the wrapper moves that number.
    EXPECT_EQ(here.console(std::string{"function main() { "} + one.body + " }\n"), one.printed)
        << one.body;
  }
}

TEST(Console, FailuresBeforeTheCallEndLikeARequest) {
  const site here;
  here.write("ok.js", "function main() {}\n");
  // These failures come out as the S records that a request gets, not as the ERROR text printed
  // for an error that leaves the TOP call.
  EXPECT_TRUE(output_of(run(here.program({"-e", "main()", "missing.js"}))).starts_with("S141165"));
  here.write("bad.js", "var x = [][1 +];\n");
  EXPECT_TRUE(output_of(run(here.program({"-e", "main()", "bad.js"}))).starts_with("S14"));
  // The parser reads up to a NUL, so a module that holds one is refused at its line.
  here.write("nul.js", std::string{"function main() {}\nvar x = 1;\0 x = 2;\n", 38});
  // The literal's length of 38 takes in the NUL and the text behind it. The NUL is on the second
  // line, which is the line reported.
  EXPECT_NE(output_of(run(here.program({"-e", "main()", "nul.js"}))).find("1015%20(nul.js:2)"),
            std::string::npos);
  here.write("thrower.js", "throw 'early';\n");
  // A string thrown while a module loads becomes a record too: 1 digit of length, 5 bytes, then
  // the text. The same kind of throw inside main() would print ERROR.
  EXPECT_EQ(output_of(run(here.program({"-e", "main()", "thrower.js"}))), "S1015early");
  // The console may call what it likes.
  EXPECT_EQ(output_of(run(here.program({"-e", "main(x = 1)", "ok.js"}))), "");
  // The TOP text still has to be a call; a bare expression is refused.
  EXPECT_TRUE(output_of(run(here.program({"-e", "1 + 2", "ok.js"}))).starts_with("S141725"));
  // A fault of the TOP text, a comment left open included, is named as the TOP text's own.
  for (const char* top : {"main(1 +)", "main() /* c"}) {
    EXPECT_NE(output_of(run(here.program({"-e", top, "ok.js"}))).find("(MainScript:1)"),
              std::string::npos)
        << top;
  }
}

TEST(Console, CommandLineMistakes) {
  const site here;
  const std::string usage = "usage:" + (here.path() / "morv").string() +
                            " -e function_name js_file_path1 js_file_path2 ... \n";
  EXPECT_EQ(output_of(run(here.program({"-x"}))), usage);
  EXPECT_EQ(output_of(run(here.program({"-e"}))), usage);
  // 256 bytes is one over the limit. No module is named either, yet only the length is reported,
  // so that check comes first.
  EXPECT_EQ(output_of(run(here.program({"-e", std::string(256, 'f')}))),
            "TOP関数が長すぎます(255Byte以下)\n");
  // Only the start is compared because the run goes on after this notice, as far as reading the
  // configuration.
  EXPECT_TRUE(output_of(run(here.program({"-e", "main()"})))
                  .starts_with("ロードするJavaScriptのモジュールが指定されていません\n"));
}

TEST(Console, AWebServerCannotTurnAQueryIntoArguments) {
  const site here;
  here.write("app.js", "function main() { sendToFront('ran', 1); }\n");
  const std::string body = modules_record({"app.js"}) + top_record("main()");
  // The three shapes are a console command line, a body with a variable list, and a body alone.
  // The first spells out its type because the loop cannot deduce one from nested braces.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-e", "main()", "app.js"}, {body, "a=1"}, {body}}) {
    command what = here.program(arguments);
    // This variable is what tells the program that a web server started it; the same first two
    // shapes run normally without it.
    what.environment = {"GATEWAY_INTERFACE=CGI/1.1"};
    const std::string out = output_of(run(what));
    EXPECT_TRUE(out.starts_with("Content-type: text/plane;charset=UTF-8\n\nS141775")) << out;
    // The script would send the name "ran", so its absence shows that main() was not reached.
    EXPECT_EQ(out.find("ran"), std::string::npos);
  }
}

TEST(Console, ProgramArgumentsAsTheBody) {
  const site here;
  here.write("app.js", "function main() { sendToFront('a', a); sendToFront('b', b); }\n");
  const std::string body = modules_record({"app.js"}) + top_record("main()");
  // Blanks around a name and a value are trimmed but inner ones stay, so b is "x y", sent as the 5
  // characters x%20y. An entry without '=' does no harm.
  EXPECT_EQ(output_of(run(here.program({body, "a=1; b = x y ;c=z;nothing"}))),
            "s11a111s11bB5x%20yC10101210");
  // The body form takes exactly two arguments; one or three are refused with the same code.
  EXPECT_TRUE(output_of(run(here.program({body}))).starts_with("S141775"));
  EXPECT_TRUE(output_of(run(here.program({body, "a=1", "more"}))).starts_with("S141775"));
  // The list and its closing ';' get the 16128 bytes that the body leaves: b=2 loses its ';'.
  here.write("typeof.js", "function main() { sendToFront('a', a); sendToFront('b', typeof b); }\n");
  const std::string call = modules_record({"typeof.js"}) + top_record("main()");
  // The padding brings the body to 16121 bytes. The list has 7 bytes and its closing ';' makes 8,
  // which is 16129 in all, one too many. An entry counts only once its ';' is there, so b stays
  // undefined.
  const std::string full = call + std::string(16128 - call.size() - 7, '\n');
  EXPECT_EQ(output_of(run(here.program({full, "a=1;b=2"}))), "s11a111s11b19undefinedC10101210");
}

TEST(Console, TheClientAddressIsTheWebServersPeer) {
  const site here;
  here.write("app.js", "function main() { sendToFront('ip', client_ip); }\n");
  here.configure("");
  const std::string body = modules_record({"app.js"}) + top_record("main()");
  const auto answer = [&](const std::vector<std::string>& environment) {
    command what = here.program({body, ""});
    what.environment = environment;
    return output_of(run(what));
  };
  // The IPv6 loopback is turned into its IPv4 form. Another IPv6 address gives an empty string,
  // and the forwarded header is not used in its place.
  EXPECT_EQ(answer({"REMOTE_ADDR=::1"}), "s12ip19127.0.0.1C10101110");
  EXPECT_EQ(answer({"REMOTE_ADDR=10.0.0.1"}), "s12ip1810.0.0.1C10101110");
  EXPECT_EQ(answer({"REMOTE_ADDR=fe80::1", "HTTP_X_FORWARDED_FOR=10.9.9.9"}), "s12ip10C10101110");
  // A request never supplies it.
  const std::string supplied = strings_record({{"client_ip", "10.1.1.1"}}) + body;
  for (const std::string address : {"", "10.0.0.1"}) {
    command what = here.program({supplied, ""});
    what.environment = {"REMOTE_ADDR=" + address};
    EXPECT_EQ(output_of(run(what)),
              address.empty() ? "s12ip10C10101110" : "s12ip1810.0.0.1C10101110");
  }
}

}  // namespace
}  // namespace morv::test
