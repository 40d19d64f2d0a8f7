// The fields of the front-end link.
#include "host/wire.h"

#include <gtest/gtest.h>

#include "engine/eval/eval.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

int raised_code(auto read) {
  try {
    read();
  } catch (const raised_error& raised) {
    return raised.code;
  }
  return 0;
}

TEST(WireToken, PlainAndEncodedForms) {
  EXPECT_EQ(wire_token(""), "10");
  EXPECT_EQ(wire_token("abc"), "13abc");
  EXPECT_EQ(wire_token("a b"), "B5a%20b");
  EXPECT_EQ(wire_token("0123456789"), "2100123456789");
  EXPECT_EQ(wire_token("\xE3"), "B3%E3");
  EXPECT_EQ(wire_token(";,/?:@&=+$-_.*'()#"), "218;,/?:@&=+$-_.*'()#");
  std::string count;
  wire_append_count(count, 0);
  wire_append_count(count, 1234);
  EXPECT_EQ(count, "1041234");
}

// "%g" where it is exact; else the shortest exact text; else the closest in 13 characters.
TEST(WireToken, FloatTexts) {
  const struct {
    double number;
    std::string_view text;
  } cases[] = {
      {1.5, "1.5"},
      {1e20, "1e+20"},
      {-1e-5, "-1e-05"},
      {1234567.89, "1234567.89"},
      {0.001234567, "0.001234567"},  // as long as 1.234567e-3
      {0.0001234567, "1.234567e-4"},
      {1767225600123.0, "1767225600123"},
      {6.02214076e23, "6.02214076e23"},
      {-6.02214076e-23, "-6.022141e-23"},
      {1.2345678901234e-5, "1.23456789e-5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.33333333333"},
      {-2.0 / 3 * 1e15, "-6.6666667e14"},
      {-1.2345678901234e-100, "-1.23457e-100"},
      {5e-324, "4.94066e-324"},
  };
  for (const auto& one : cases) EXPECT_EQ(wire_real_text(one.number), one.text) << one.number;
}

TEST(WireReader, TextsAndCounts) {
  wire_reader reader{std::string_view{"0B3%41B3%00B8%zzcd%4xB6%41%6110242"}};
  EXPECT_EQ(reader.read_name(), "");
  EXPECT_EQ(reader.read_name(), "A");
  EXPECT_EQ(reader.read_name(), "%00");
  EXPECT_EQ(reader.read_text(), "%zzcd%4x");
  EXPECT_EQ(reader.read_text(), "Aa");
  EXPECT_EQ(reader.read_count(), 0U);
  EXPECT_EQ(reader.read_count(), 42U);
  EXPECT_TRUE(reader.at_end());
}

TEST(WireReader, RefusesWhatIsMalformedOrRunsPastTheEnd) {
  struct bad_field {
    std::string_view bytes;
    int code;
    int (*read)(wire_reader&);
  };
  const auto count = [](wire_reader& r) { return static_cast<int>(r.read_count()); };
  const auto name = [](wire_reader& r) { return static_cast<int>(r.read_name().size()); };
  const auto text = [](wire_reader& r) { return static_cast<int>(r.read_text().size()); };
  const auto length = [](wire_reader& r) { return static_cast<int>(r.read_length()); };
  const bad_field cases[] = {
      {"x", 1500, count},     {"2a1", 1505, count}, {"", 1500, count},    {"B3%4G", 1510, name},
      {"x", 1520, name},      {"19", 1525, name},   {"15ab", 1525, name}, {"x", 1530, text},
      {"2 3abc", 1535, text}, {"Q", 1540, length},  {"1x", 1545, length}, {"19abc", 1545, length},
  };
  for (const bad_field& one : cases) {
    wire_reader reader{one.bytes};
    EXPECT_EQ(raised_code([&] { one.read(reader); }), one.code) << one.bytes;
  }
}

class WireValue : public testing::Test {
 protected:
  static void SetUpTestSuite() { engine_start(); }
};

TEST_F(WireValue, NumbersStringsAndTemporaries) {
  temporary_table temporaries;
  temporaries.add(500001, val_new_array(0));
  wire_reader reader{std::string_view{"Q123Nb31.5B3%41"}};
  const held integer{reader.read_value(temporaries)};
  EXPECT_EQ(val_integer(integer), 123);
  EXPECT_EQ(val_integer(held{reader.read_value(temporaries)}), 0);
  EXPECT_EQ(val_float(held{reader.read_value(temporaries)}), 1.5);
  EXPECT_EQ(val_text(held{reader.read_value(temporaries)}), "A");
  reader = wire_reader{std::string_view{"18^x500001"}};
  EXPECT_TRUE(val_is<tag_array>(held{reader.read_value(temporaries)}));
  reader = wire_reader{std::string_view{"18^A500001"}};
  EXPECT_EQ(raised_code([&] { val_drop_temp(reader.read_value(temporaries)); }), 1575);
  reader = wire_reader{std::string_view{"b41.5x"}};
  EXPECT_EQ(raised_code([&] { val_drop_temp(reader.read_value(temporaries)); }), 1570);
  reader = wire_reader{std::string_view{"X9999999999"}};
  EXPECT_EQ(raised_code([&] { val_drop_temp(reader.read_value(temporaries)); }), 1565);
}

}  // namespace
}  // namespace morv
