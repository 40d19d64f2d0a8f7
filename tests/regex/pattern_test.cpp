// The compiled form of patterns, byte for byte, and patterns carried by module images.
#include <gtest/gtest.h>

#include <memory>

#include "engine/needs.h"
#include "engine/text/utf8.h"
#include "engine/value/counting.h"
#include "engine/value/names.h"
#include "regex/class_index.h"
#include "regex/pattern.h"
#include "support/image_writer.h"

namespace morv::test {
namespace {

std::string describe(value_word pattern);

// kind, quantifier code, lookaround code, class or group, min, max, pool offset, text length; an
// assertion or a group body follows in braces.
std::string describe_node(const regex_node& node) {
  std::string text = std::to_string(node.kind) + "/" + std::to_string(node.quantifier) + "/" +
                     std::to_string(node.lookaround) + "/" + std::to_string(node.class_or_group) +
                     "/" + std::to_string(node.min_count) + "/" + std::to_string(node.max_count) +
                     "/" + std::to_string(node.pool_offset) + "/" +
                     std::to_string(node.text_length);
  if (node.group_name != 0) text += "<" + std::string{name_text(node.group_name)} + ">";
  if (node.sub_pattern != 0) text += "{" + describe(node.sub_pattern) + "}";
  return text;
}

// The flags byte, the nodes and the pool (0 units as '.'), or the alternatives.
std::string describe(value_word pattern) {
  const val_regexp_slot& slot = as_regexp(pattern);
  std::string text = std::to_string(slot.flags) + ":";
  if (slot.is_alternation()) {
    for (const value_word alternative : slot.alternatives())
      text += " [" + describe(alternative) + "]";
    return text;
  }
  for (const regex_node& node : slot.node_list()) text += " " + describe_node(node);
  std::u16string pool{regex_pool(slot), slot.pool_length};
  for (char16_t& unit : pool) {
    if (unit == 0) unit = u'.';
  }
  std::string pool_text;
  text_utf16_to_utf8(pool_text, pool);
  return text + " |" + pool_text + "|" + (regex_pool(slot)[slot.pool_length] == 0 ? "" : "!");
}

std::string compiled(const char* literal) {
  return in_child([literal] {
    engine_ready();
    value_word pattern = 0;
    regex_compile_literal(literal, pattern);
    return describe(pattern);
  });
}

TEST(Pattern, CompilesToTheSlotFormat) {
  const struct {
    const char* literal;
    const char* layout;
  } cases[] = {
      {"abc*/", "0: 10/0/0/0/0/0/0/2 11/8/0/0/0/65535/3/1 |ab.c.|"},
      {"a{3}?/", "0: 11/1/0/0/3/0/0/1 |a.|"},
      {"a{2,}?/", "0: 11/40/0/0/2/65535/0/1 |a.|"},
      {"x{2,5}?/", "0: 11/36/0/0/2/5/0/1 |x.|"},
      {"x{2}/", "0: 11/1/0/0/2/0/0/1 |x.|"},
      {"\\d{2}*/", "0: 24/8/0/0/0/65535/0/1 ||"},
      {"[\\d\\d]/", "0: 20/0/0/4/0/0/0/1 |..|"},
      {"[a\\d]/", "0: 20/0/0/4/0/0/0/2 |a..|"},
      {"[^a-c]/i", "8: 21/0/0/0/0/0/0/3 |ABC.|"},
      {"\\x61b/i", "8: 10/0/0/0/0/0/0/2 |aB.|"},
      {"^a$/m", "4: 12/0/0/0/0/0/0/0 11/0/0/0/0/0/1/1 13/0/0/0/0/0/3/0 |.a..|"},
      {"a\\bc/", "0: 11/0/0/0/0/0/0/1 28/0/0/0/0/0/2/0 11/0/0/0/0/0/2/1 |a.c.|"},
      {"a|b|c/g",
       "144: [16: 11/0/0/0/0/0/0/1 |a.|] [16: 11/0/0/0/0/0/0/1 |b.|] [16: 11/0/0/0/0/0/0/1 |c.|]"},
      {"a|/", "0: 11/0/0/0/0/0/0/1 |a.|"},
      {"(a|b)c/",
       "0: 60/0/0/1/0/0/0/0{128: [0: 11/0/0/0/0/0/0/1 |a.|] [0: 11/0/0/0/0/0/0/1 |b.|]} "
       "11/0/0/0/0/0/0/1 |c.|"},
      {"(?<word>a)(?:b)+\\1/",
       "0: 60/0/0/1/0/0/0/0<word>{0: 11/0/0/0/0/0/0/1 |a.|} 61/8/0/0/1/65535/0/0{0: "
       "11/0/0/0/0/0/0/1 |b.|} 31/0/0/1/0/0/0/1 ||"},
      {"ab(?=c)d/", "0: 10/0/70/0/0/0/0/2{0: 11/0/0/0/0/0/0/1 |c.|} 11/0/0/0/0/0/3/1 |ab.d.|"},
      {"(?<=a)b/", "0: 11/0/80/0/0/0/0/1{0: 11/0/0/0/0/0/0/1 |a.|} |b.|"},
      {"x(?=y)(?<!z)y/",
       "0: 11/0/70/0/0/0/0/1{0: 11/0/0/0/0/0/0/1 |y.|} 11/0/81/0/0/0/2/1{0: 11/0/0/0/0/0/0/1 |z.|} "
       "|x.y.|"},
      {"[^]./s", "64: 33/0/0/0/0/0/0/1 30/0/0/0/0/0/0/1 ||"},
  };
  for (const auto& [literal, layout] : cases) EXPECT_EQ(compiled(literal), layout) << literal;
}

// Destroying a pattern gives back its nodes, its alternatives and its sub-patterns.
TEST(Pattern, DestroyingFreesEverything) {
  const std::string grown = in_child([] {
    engine_ready();
    run_phase = true;
    const auto storage_in_use = [] {
      std::size_t blocks = large_area.size();
      for (const slot_area& area : slot_areas) blocks += area.blocks.size();
      return blocks;
    };
    const auto compile_and_drop = [](int times) {
      for (int i = 0; i < times; ++i) {
        val_drop_temp(regex_compile(u"a(b|c(?:d|e)+x(?=x))|y[0-9]|(?<=q)z", 0));
      }
    };
    compile_and_drop(1000);  // fills the pools, and the rest queue of the sanitizing build
    const std::size_t before = storage_in_use();
    compile_and_drop(100000);
    return std::to_string(storage_in_use() - before);
  });
  EXPECT_EQ(grown, "0");
}

TEST(Pattern, TravelsInModuleImages) {
  const std::string source = R"(
var dates = /(?<y>\d+)-(\d+)/g;
var words = /cat|do(?:g)+/i;
function main() {
  return [dates.exec('on 2024-05')[0], dates.lastIndex, words.test('DOGG'), String(words),
          'a1b22'.replaceAll(/(\d+)/g, '<$1>'), /x(?=y)/.source];
}
)";
  const std::string expected = in_child([&] { return run_modules({{false, source}}); });
  ASSERT_EQ(expected, R"*(["2024-05",10,true,"/CAT|DO(?:G)+/i","a<1>b<22>","x(?=y)"])*");
  const std::string image = in_child([&] { return image_of_source(source, true); });
  EXPECT_EQ(in_child([&] { return run_modules({{true, image}}); }), expected);
}

// Tests at the start of a subject, also inside a lookbehind over the empty text before a match,
// read nothing before its first unit: here the subject starts its own heap block.
TEST(Pattern, ReadsNothingBeforeTheSubject) {
  const std::string found = in_child([] {
    engine_ready();
    run_phase = true;
    std::string text;
    for (const char16_t* source : {u"^b", u"\\bb", u"(?<=^)b", u"(?<=\\b)b", u"(?<!^)b", u"\\Bb"}) {
      const value_word pattern = regex_compile(source, 0);
      const auto subject = std::make_unique<char16_t[]>(2);
      subject[0] = u'b';
      int start = -1;
      const int end = regex_match(subject.get(), 1, 0, pattern, start, 0);
      text += std::to_string(start) + ":" + std::to_string(end) + " ";
      val_drop_temp(pattern);
    }
    return text;
  });
  EXPECT_EQ(found, "0:1 0:1 0:1 0:1 -1:-1 -1:-1 ");
}

// The runs of a pattern's wide classes, node by node, as first-last pairs in hexadecimal.
std::string describe_runs(value_word pattern) {
  std::string text;
  bool any = false;
  char pair[16];
  for (const regex_node& node : as_regexp(pattern).node_list()) {
    text += "[";
    if (const std::vector<unit_run>* runs = regex_class_runs(as_regexp(pattern), node)) {
      any = true;
      for (const unit_run& run : *runs) {
        std::snprintf(pair, sizeof pair, " %x-%x", unsigned{run.first}, unsigned{run.last});
        text += pair;
      }
    }
    text += " ]";
  }
  return any ? text : "none";
}

// Wide classes get sorted runs when they are compiled and when an image brings them; a NUL member
// is a member of the runs too.
TEST(Pattern, WideClassesGetRuns) {
  const std::string compiled_runs = in_child([] {
    engine_ready();
    value_word narrow = 0, wide = 0, nul = 0;
    regex_compile_literal("[a-z\\d]/", narrow);
    regex_compile_literal("x[x-~a-w0-9\\s][^一-龥]/i", wide);
    regex_compile_literal("[a-z\\x00A-Z]/", nul);
    return describe_runs(narrow) + " | " + describe_runs(wide) + " | " + describe_runs(nul);
  });
  EXPECT_EQ(compiled_runs, "none | [ ][ 30-39 41-5a 7b-7e ][ 4e00-9fa5 ] | [ 0-0 41-5a 61-7a ]");
  // Runs go with their slot: a freed pattern's are let go, and a pattern made after it has its own.
  EXPECT_EQ(in_child([] {
              engine_ready();
              run_phase = true;  // storage that is freed is used again
              value_word gone = 0, narrow = 0, wide = 0;
              regex_compile_literal("[!-`]/", gone);
              const val_regexp_slot* slot = &as_regexp(gone);
              const regex_node* node = slot->node_list().data();
              std::string text = describe_runs(gone);
              val_drop_temp(gone);
              // Only the addresses are compared: nothing of the freed slot is read.
              text += regex_class_runs(*slot, *node) == nullptr ? " gone | " : " kept | ";
              regex_compile_literal((std::string(64, 'a') + "/").c_str(), narrow);
              regex_compile_literal("[a-\xc2\xa0]/", wide);
              return text + describe_runs(narrow) + " | " + describe_runs(wide);
            }),
            "[ 21-60 ] gone | none | [ 61-a0 ]");
  const std::string source =
      "var wide = /[一-龥]+/;\nfunction main() { return wide.exec('ab漢字c')[0]; }\n";
  const std::string image = in_child([&] { return image_of_source(source, true); });
  EXPECT_EQ(in_child([&] {
              const std::string result = run_modules({{true, image}});
              return result + " " + describe_runs(global_table[name_intern("wide")].global);
            }),
            "漢字 [ 4e00-9fa5 ]");
}

}  // namespace
}  // namespace morv::test
