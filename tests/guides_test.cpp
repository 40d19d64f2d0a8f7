// The README's script and the wire examples of docs/protocol.md give what the documents show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/site.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const fs::path source_dir = MORV_SOURCE_DIR;
constexpr std::string_view header = "Content-type: text/plane;charset=UTF-8\n\n";

// The answer's records to a request, as a web server would pass it on.
std::string answer_to(const site& here, const std::string& body) {
  const std::string out = output_of(run(here.request(body)));
  EXPECT_TRUE(out.starts_with(header)) << out;
  // EXPECT_TRUE lets the test go on after a mismatch, so the cut is bounded: output shorter than
  // the header gives an empty string, where a bare substr would throw std::out_of_range.
  return out.substr(std::min(out.size(), header.size()));
}

TEST(Guides, ReadmeScript) {
  const std::string readme = read_file(source_dir / "README.md");
  const std::string hello = read_file(source_dir / "examples/hello.js");
  // What stands before the first "function" in the example, such as a leading comment, need not
  // appear in the README; the rest must appear byte for byte.
  const std::string code = hello.substr(hello.find("function"));
  EXPECT_NE(readme.find(code), std::string::npos) << "README.md does not show examples/hello.js";
  const site here;
  const std::string printed = here.console(hello);
  // The output is joined to the command line, so the README must show it directly below the
  // command.
  EXPECT_NE(readme.find("$ build/release/morv -e 'main()' examples/hello.js\n" + printed),
            std::string::npos)
      << printed;
}

TEST(Guides, ProtocolExampleRequest) {
  const std::string protocol = read_file(source_dir / "docs/protocol.md");
  // Sizes in the body are counted by hand and must follow each edit. In `17main(1)` the 1 says
  // that the length has one digit and the 7 is the length. In `S11212`, `11` is one variable and
  // `212` a two-digit size, 12: `13who` has 5 bytes and `B5a%20b` has 7. B marks a percent-encoded
  // text, whose length counts the encoded bytes.
  const std::string body = "M111816app.jsP17main(1)S1121213whoB5a%20b";
  const std::string answer = "s13whoB5a%20bC10101110";
  ASSERT_NE(protocol.find(body), std::string::npos);
  ASSERT_NE(protocol.find("the answer is `" + answer + "`"), std::string::npos);
  const site here;
  // One module serves both requests: main reads `who` as a global set by the S record, while
  // shorten gets its values as arguments.
  here.write("app.js",
             "function main(n) {\n  sendToFront('who', who);\n}\n"
             "function shorten(who, link) {\n  sendToFront('for', who);\n"
             "  sendToFront('link', link);\n}\n");
  EXPECT_EQ(answer_to(here, body), answer);

  // Request variables as the arguments of the TOP text.
  const std::string passing =
      "M111816app.jsPC17shorten(u,%20url)S1224011u13ann13url224https://example.com/it's";
  // The third count of the closing C record is that of the s records: `12` here for two calls of
  // sendToFront, `11` in the answer above.
  const std::string passed = "s13for13anns14link224https://example.com/it'sC10101210";
  ASSERT_NE(protocol.find(passing), std::string::npos);
  ASSERT_NE(protocol.find("the answer is `" + passed + "`"), std::string::npos);
  EXPECT_EQ(answer_to(here, passing), passed);
}

TEST(Guides, ProtocolAnswerValues) {
  const std::string protocol = read_file(source_dir / "docs/protocol.md");
  struct row {
    const char* call;
    const char* records;  // Each shown in the document between backticks.
  };
  // The letter before a number gives its length: O to R stand for Integers of 1 to 4 characters,
  // and b onwards for Floats, so `k1234567.89` has 10 and the `n` rows 13. The three `arr` rows
  // check pieces of one answer: the inner Array, the outer one that refers to it, and the count of
  // two Arrays.
  const row rows[] = {
      {"sendToFront('n', 5)", "s11nO5"},
      {"sendToFront('n', 0 - 5)", "P-5"},
      {"sendToFront('n', 1234)", "R1234"},
      {"sendToFront('n', 1.5)", "d1.5"},
      {"sendToFront('n', 1234567.89)", "k1234567.89"},
      {"sendToFront('n', 1e20)", "f1e+20"},
      {"sendToFront('n', 6.02214076e23)", "n6.02214076e23"},
      {"sendToFront('n', 1.2345678901234e-5)", "n1.23456789e-5"},
      {"sendToFront('n', 1.0 / 3)", "n0.33333333333"},
      {"sendToFront('arr', [1, [2]])", "A1118^A500001O2"},
      {"sendToFront('arr', [1, [2]])", "A1213arrO118^A500001"},
      {"sendToFront('arr', [1, [2]])", "C12101010"},
      {"sendToFront('n', false)", "15false"},
      {"sendToFront('n', null)", "14null"},
      {"sendToFront('n', NaN)", "13NaN"},
      {"sendToFront('n', 3.0)", "b3"},
      {"sendToFront('n', 1e308 * 10)", "dinf"},
      {"sendToFront('n', -1e308 * 10)", "e-inf"},
      {"sendToFront('n', '^A500001')", "C10%5EA500001"},
      {"sendToFront('n', new Date(2026, 0, 2, 3, 4, 5))", "C212026-01-02%2003:04:05"},
  };
  const site here;
  for (const row& each : rows) {
    EXPECT_NE(protocol.find("`" + std::string{each.records} + "`"), std::string::npos)
        << each.records;
    // Each row replaces the module before its own run, so the rows do not depend on one another.
    here.write("app.js", "function main() {\n  " + std::string{each.call} + ";\n}\n");
    EXPECT_NE(answer_to(here, "M111816app.jsP16main()").find(each.records), std::string::npos)
        << each.call;
  }
}

// The request forms that the document shows in a field or a sentence, with what they give.
TEST(Guides, ProtocolRequestForms) {
  const std::string protocol = read_file(source_dir / "docs/protocol.md");
  const std::string call = "M111816app.jsP16main()";
  struct row {
    const char* shown;  // In the document, as written there.
    std::string body;   // After the call's records.
    const char* answer;
  };
  // Sizes here cover the records that follow them: `A11210` announces one object in 10 bytes,
  // `A1111vb2-5`. The row for 1565 uses 2147483648, one more than a signed 32-bit integer holds.
  const row rows[] = {
      {"`A` (0)", "S10AS11B711v12yz", "s11v12yzC10101110"},
      {"`B7` (7)", "S11B711v12yz", "s11v12yzC10101110"},
      // A negative number in an Array travels as a Float.
      {"`b2-5`", "A11210A1111vb2-5", "A1111vc-5C11101010"},
      {"a larger one raises 1565", "A11217A1111vX2147483648", "S141565"},
      // Only the plain token refers to a temporary.
      {"`C10%5EA500001`", "A12234a1118^A500001O7A1111vC10%5EA500001",
       "A1111vC10%5EA500001C11101010"},
      {"`18^A500001`", "A12231a1118^A500001O7A1111v18^A500001",
       "A1118^A500001O7A1111v18^A500001C12101010"},
      {"CR LF ends with error 1750", "\r\n", "S141750"},
  };
  const site here;
  here.write("app.js", "function main() {\n  sendToFront('v', v);\n}\n");
  for (const row& each : rows) {
    EXPECT_NE(protocol.find(each.shown), std::string::npos) << each.shown;
    // Only the start is compared, because the error rows give just the code, as in `S141565`, and
    // leave out the message after it.
    EXPECT_TRUE(answer_to(here, call + each.body).starts_with(each.answer)) << each.body;
  }
}

}  // namespace
}  // namespace morv::test
