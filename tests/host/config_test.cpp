// The configuration file.
#include "host/config.h"

#include <gtest/gtest.h>

#include "host/fatal.h"
#include "support/site.h"

namespace morv::test {
namespace {

TEST(Config, PreparedValues) {
  // Quotes keep '#' and blanks, while an unquoted value is cut at its first '#' or ';' and then
  // trimmed, so " abc # x" gives "abc". A backslash stays in the result but escapes what follows
  // it: in 'a\'b' the middle quote does not end the value, while in 'a\\' the last one does. Text
  // after the closing quote is dropped.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" 'abc # x'", "abc # x"}, {" abc # x", "abc"},  {"a;b#c", "a"},
      {"'a\\'b'", "a\\'b"},      {"'a\\\\'", "a\\\\"}, {"\"q\" rest", "q"},
      {"  x \t", "x"},           {"# note", ""},       {"", ""},
  };
  for (const auto& [raw, prepared] : cases) EXPECT_EQ(config_prepare_value(raw), prepared) << raw;
}

TEST(Config, ALineEndsAtItsFirstNul) {
  // The length is given because a string_view made from the bare literal would stop at the first
  // NUL; 34 counts both NULs and both line ends. A NUL hides only the rest of its own line, so
  // LOGFILE is still read.
  config_parse(std::string_view{"TOKEN_KEY = ab\0cd\nLOGFILE = log\0x\n", 34});
  EXPECT_EQ(config.token_key, "ab");
  EXPECT_EQ(config.logfile, "log");
  EXPECT_THROW(config_parse("TOKEN_KEY = 'open"), config_error);
  // config is shared by the whole test program; assigning a fresh host_config keeps the values
  // parsed above out of later tests.
  config = host_config{};
}

TEST(Config, Addresses) {
  std::string_view list = "127.0.0.1, 10.0.0.1";
  std::uint32_t address = 0;
  // Each call takes one address off the front of list and puts its first octet in the highest
  // byte. At the end of the list a call still returns true but gives 0, so 0 marks the end and
  // false a malformed address.
  EXPECT_TRUE(config_next_ipv4(list, address));
  EXPECT_EQ(address, 0x7F000001U);
  EXPECT_TRUE(config_next_ipv4(list, address));
  EXPECT_EQ(address, 0x0A000001U);
  EXPECT_TRUE(config_next_ipv4(list, address));
  EXPECT_EQ(address, 0U);
  for (std::string_view bad : {"256.1.1.1", "1.2.3", "1..2.3"}) {
    EXPECT_FALSE(config_next_ipv4(bad, address)) << bad;
  }
}

// What a script sees of the configuration.
TEST(Config, KeysAsARunSeesThem) {
  const site here;
  here.write("main.js",
             "function main() { console.log(v1, ' ', v2, ' ', typeof(ENVTEST), ' ',"
             " client_side); }\n");
  // Lines that lack a value or a key do not stop the run, and var, Var and VAR are the same key.
  // The command line names only main.js, so ENVTEST being a number shows that INCLUDE loaded
  // lib.js.
  here.configure(
      "  # comment\n"
      "; another\n"
      "VAR\n"
      "=x\n"
      " var = 'v1':'one'\n"
      "Var='v2':[1, 2]\n"
      "VARS = 'client_side':1\n"
      "VAR = 'client_side':'configured'\n"
      "INCLUDE =lib.js\n"
      "COMMAND = SET k v\n"
      "COMMAND =\n"
      "ENV = MORV_ENV_TEST=a\n"
      "ENV = MORV_ENV_TEST+= b \n");
  here.write("lib.js", "var ENVTEST = 1;\n");
  EXPECT_EQ(output_of(run(here.program({"-e", "main()", "main.js"}))),
            "(L) \"one\"\" \"[1,2]\" \"\"number\"\" \"\"configured\"\n");

  // INCLUDE with a blank after '=' names the module with that blank.
  here.configure("INCLUDE = lib.js\n");
  EXPECT_NE(output_of(run(here.program({"-e", "main()"}))).find("%5C%20lib.js"), std::string::npos);
}

TEST(Config, TimeZoneTakesEffectForTheRun) {
  const site here;
  here.write("app.js", "function main() { sendToFront('d', new Date(0)); }\n");
  here.configure("ENV = TZ=Asia/Tokyo\n");
  command what = here.program({"M111816app.jsP16main()", ""});
  // The ENV line wins over the variable the process was started with: midnight UTC is shown as
  // 09:00.
  what.environment = {"TZ=UTC"};
  EXPECT_EQ(output_of(run(what)), "s11dC211970-01-01%2009:00:00C10101110");
}

TEST(Config, FatalMistakes) {
  const site here;
  const std::pair<std::string, std::string> cases[] = {
      {"TOKEN_KEY = 'open\n", "Configのフォーマット不正"},
      {"TIME_INTERVAL = 12s\n", "configファイルのTIME_INTERVALは整数を設定してください。"},
      {std::string(33 * 0, ' ') +
           [] {
             std::string lines;
             for (int i = 0; i < 33; ++i) lines += "COMMAND = PING\n";
             return lines;
           }(),
       "MORV.configファイルのCOMMANDが32以上。"},
      {[] {
         std::string lines;
         for (int i = 0; i < 128; ++i) lines += "INCLUDE =lib.js\n";
         return lines;
       }(),
       "モジュール(.js、.jo)が多すぎます。125ファイル以下にしてください。"},
  };
  for (const auto& [lines, message] : cases) {
    here.configure(lines);
    // After the code come the number of digits in the length, the length in UTF-8 bytes, and the
    // message. The first message has 33 bytes, so its record goes on with 2, 33 and the text.
    const std::string record = "S148555" + std::to_string(std::to_string(message.size()).size()) +
                               std::to_string(message.size()) + message;
    const std::string out = output_of(run(here.program({"-e", "main()"})));
    // With no module named, the console first prints a line saying so; only what follows that line
    // is compared.
    EXPECT_EQ(out.substr(out.find('\n') + 1), record) << lines;
    // Under a web server the record has no header to travel behind: its error log gets it too.
    const finished request = run(here.request("P16main()"));
    EXPECT_EQ(request.out, record) << lines;
    EXPECT_EQ(request.err, record + "\n") << lines;
  }
  // Only morv-debug knows CLIENT.
  here.configure("CLIENT = 10.0.0.1, 1.2.3\n");
  EXPECT_TRUE(output_of(run(here.program({"-e", "main()"}, "morv-debug")))
                  .ends_with("S148555238ClientのIPアドレス定義\u3000不正"));
  EXPECT_EQ(output_of(run(here.program({"-e", "main()"}))).find("S148555"), std::string::npos);

  // The length of the request is read before the header: one that is no number is fatal too.
  command bad_length = here.request("");
  // This relies on site::request putting CONTENT_LENGTH last in the environment.
  bad_length.environment.back() = "CONTENT_LENGTH=12x";
  const finished refused = run(bad_length);
  EXPECT_EQ(refused.out, "S148555240CONTENT_LENGTH is not not number format.");
  EXPECT_EQ(refused.err, refused.out + "\n");

  std::filesystem::remove(here.path() / "MORV.config");
  const std::string out = output_of(run(here.program({"-e", "main()"})));
  EXPECT_NE(out.find("redisMORV.config"), std::string::npos) << out;
  // The first candidate is there, and cannot be read.
  std::filesystem::create_directory(here.path() / "redisMORV.config");
  // A directory in the file's place cannot be read even by root, whom permission bits would not
  // stop.
  const std::string unreadable =
      "morv設定ファイル(" + (here.path() / "redisMORV.config").string() + ")が開けません";
  EXPECT_TRUE(output_of(run(here.program({"-e", "main()"})))
                  .ends_with("S148555" + std::to_string(std::to_string(unreadable.size()).size()) +
                             std::to_string(unreadable.size()) + unreadable));
}

}  // namespace
}  // namespace morv::test
