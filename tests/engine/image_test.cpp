// Compiled module images: unpacking, loading, and the refusal of damaged ones.
#include <gtest/gtest.h>

#include <random>

#include "engine/image/format.h"
#include "engine/image/image.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/records.h"
#include "support/debug_peer.h"
#include "support/image_writer.h"
#include "support/site.h"

namespace morv::test {
namespace {

using namespace std::literals;

// Names some globals first, so that the image's atoms must move, and fills more than two load
// blocks with its array, so that the image's load words move as far.
const std::string other_module = [] {
  std::string source =
      "var zeta = 5, eta = 6;\nfunction helper(q) { return q * zeta + eta; }\nvar many = [0";
  for (int element = 1; element < 3000; ++element) source += "," + std::to_string(element);
  return source + "];\n";
}();

std::string image_in_child(const std::string& source, bool packed) {
  return in_child([&] { return image_of_source(source, packed); });
}

std::string run_in_child(const std::vector<module_text>& modules,
                         const std::string& top = "main()") {
  return in_child([&] { return run_modules(modules, top); });
}

TEST(Image, GivesWhatItsSourceGives) {
  const std::string expected = run_in_child({{false, every_kind_source}});
  ASSERT_EQ(expected.substr(0, 10), R"(["a","b",")") << expected;
  const std::string plain = image_in_child(every_kind_source, false);
  const std::string packed = image_in_child(every_kind_source, true);
  EXPECT_LT(packed.size(), plain.size() * 3 / 4);
  const std::string other = image_in_child(other_module, true);
  for (const std::string& image : {plain, packed}) {
    EXPECT_EQ(run_in_child({{true, image}}), expected);
    EXPECT_EQ(run_in_child({{false, other_module}, {true, image}}), expected);
    EXPECT_EQ(run_in_child({{true, other}, {true, image}}), expected);
    EXPECT_EQ(run_in_child({{true, image}, {false, other_module}}, "[main(), helper(2)]"),
              "[" + expected + ",16]");
  }
}

// An assignment that may grow a text walks the conditionals that choose its value without a frame
// for each, however deep they nest, when it is read and when it runs, from its source and from an
// image alike: a recursion through it ends in the stack's error. (A sanitizer makes the parser's
// frames so much larger that there the parse itself reaches the limit. The writer of test images
// needs more stack than the program, so the image nests less deep.)
TEST(Image, AssignmentsThatGrowATextThroughDeepConditionals) {
  const auto source = [](int depth) {
    std::string choices;
    for (int level = 0; level < depth; ++level) choices += "t ? (";
    choices += "s + 'x'";
    for (int level = 0; level < depth; ++level) choices += ") : 0";
    return "var s = 'a' + '', t = 1;\nfunction d(n) { try { s = " + choices +
           "; } catch (x) {} d(n + 1); }\nfunction main() { try { d(0); } catch (e) { return "
           "[e.name, s.length > 1]; } }\n";
  };
#ifdef MORV_SANITIZED
  EXPECT_EQ(run_in_child({{false, source(10000)}}), "raises 1400");
#else
  EXPECT_EQ(run_in_child({{false, source(10000)}}), R"(["1400",true])");
#endif
  EXPECT_EQ(run_in_child({{true, image_in_child(source(200), true)}}), R"(["1400",true])");
}

// Through the host, as files of the module directory.
TEST(Image, RunsFromAFileAsItsSourceDoes) {
  const std::string source =
      every_kind_source + "function report() { sendToFront(\"r\", main()); }";
  const site where;
  where.write("kinds.js", source);
  where.write("kinds.jo", image_in_child(source, true));
  where.write("other.js", other_module);
  where.write("other.jo", image_in_child(other_module, false));
  const auto response = [&where](const std::vector<std::string>& modules) {
    command run = where.program({});
    run.input = request_body(modules, "report()");
    run.environment = {"REMOTE_ADDR=127.0.0.1",
                       "CONTENT_LENGTH=" + std::to_string(run.input.size())};
    return output_of(test::run(run));
  };
  const std::string expected = response({"kinds.js"});
  EXPECT_NE(expected.find("t14t"), std::string::npos) << expected;
  EXPECT_EQ(response({"kinds.jo"}), expected);
  EXPECT_EQ(response({"other.js", "kinds.jo"}), expected);
  EXPECT_EQ(response({"other.jo", "kinds.jo"}), expected);
}

// A run of two zeros, A; of three, B; of four, C; any run, Z and its length. The key 0xF6 stands
// for 0x0D followed by two zeros; the key 0xF7 takes its run from the data.
TEST(Image, Unpacks) {
  const std::string header = "\xF1\xF2\xF3\xF4\x01\x02\xF6\xF7\x0D\x09\x02";
  const struct {
    std::string packed, unpacked;
  } cases[] = {
      {"\xF2\xF2", "\xF2"},
      {"\xF2"
       "a",
       std::string{"\0\0a", 3}},
      {"\xF3", std::string(3, '\0')},
      {"\xF4\x01", std::string{"\0\0\0\0\x01", 5}},
      {std::string{"\xF1\0", 2}, "\xF1"},
      {"\xF1\x07", std::string(7, '\0')},
      {"\xF6", std::string{"\x0D\0\0", 3}},
      {"\xF7\x06", std::string{"\0\0\0\x09", 4}},
      {"\xF7\x02", std::string{"\x09\0\0", 3}},
      {"\xF7\xFE", "\xF7"},
      {std::string{"\0x\0", 3}, std::string{"\0x\0", 3}},
  };
  for (const auto& [packed, unpacked] : cases) {
    EXPECT_EQ(area_image_unpack(header + packed, static_cast<std::uint32_t>(unpacked.size())),
              unpacked);
  }
}

TEST(Image, RefusesABodyThatUnpacksTooShortOrTooLong) {
  const std::string header = "\xF1\xF2\xF3\xF4\x00\x00";
  const struct {
    std::string packed;
    std::uint32_t raw;
  } cases[] = {{"\xF1\xFF\xF1\xFF\xF1\xFF", 100},
               {"\xF1\xFF\xF1\xFF\xF1\x04", 1},
               {"\xF1\x05", 6},
               {"\xF1", 1},
               {"", 1}};
  for (const auto& [packed, raw] : cases) {
    EXPECT_EQ(
        in_child([&] {
          return run_modules(
              {{true, le32(raw) + le32(static_cast<std::uint32_t>(header.size() + packed.size())) +
                          header + packed}});
        }),
        "raises 1190")
        << packed;
  }
}

// A body may unpack to up to 512 bytes more than the raw length; those are not read.
TEST(Image, ReadsTheRawLengthOfALongerBody) {
  const std::string expected = run_in_child({{false, every_kind_source}});
  const std::string image = image_in_child(every_kind_source, true);
  const auto longer = [&image](std::uint32_t extra) {
    const auto stored = static_cast<std::uint32_t>(image.size() - 8);
    return image.substr(0, 4) + le32(stored + extra) + image.substr(8) + std::string(extra, '\0');
  };
  EXPECT_EQ(run_in_child({{true, longer(512)}}), expected);
  EXPECT_EQ(run_in_child({{true, longer(513)}}), "raises 1190");
}

// The predefined names, then `answer`: atom 53.
std::string names_section() {
  std::vector<std::string> names{predefined_atoms.begin(), predefined_atoms.end()};
  names.emplace_back("answer");
  return image_name_section(names);
}

// answer = 40 + 2, written out by hand: four records in one block and no load storage.
std::string handmade_image(std::string_view statements = {"\x03\x00\x00\x0D", 4}) {
  const std::string records{
      "\x02\x00\x00\x00\x28\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"   // 0: Integer 40
      "\x02\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"   // 1: Integer 2
      "\x0D\x00\x02\x76\x00\x00\x00\x02\x01\x00\x00\x02\x01\x00\x01\x00"   // 2: 0 + 1 (118)
      "\x0D\x00\x02\x7B\x35\x00\x00\x00\x02\x00\x00\x0D\x01\x00\x01\x00",  // 3: answer = 2 (123)
      64};
  std::string data =
      std::string{"\x00\x01\x00\x01\x04\x00\x00\x00", 8} + records;  // the record blocks, 4 records
  data += le32(image_name_table) + le32(54) + names_section();
  data += std::string{"\x00\x04\x00\x01\x01\x00\x00\x00\x35\x00\x00\x00", 12};  // global 53
  data += std::string{"\x00\x05\x00\x01\x01\x00\x00\x00\x0D\x00\x00\x00", 12};  // atom at 3.1
  data += std::string{"\x00\x06\x00\x01\x03\x00\x00\x00", 8};                   // records at
  data += std::string{"\x09\x00\x00\x00\x0A\x00\x00\x00\x0E\x00\x00\x00", 12};  // 2.1, 2.2, 3.2
  data += std::string{"\x00\x0B\x00\x01\x01\x00\x00\x00", 8};                   // one statement
  data += statements;
  data += "\xFF\xFF\xFF\xFF";
  return le32(static_cast<std::uint32_t>(data.size())) +
         le32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(Image, LoadsAnImageWrittenByHand) {
  EXPECT_EQ(image_name_key("ab"), 0x02000125U);
  const std::string image = handmade_image();
  EXPECT_EQ(run_in_child({{true, image}}, "answer"), "42");
  // After a source module its atom and its records move.
  EXPECT_EQ(run_in_child({{false, "var a1, a2, a3; function f() { return 1; }"}, {true, image}},
                         "[answer, f()]"),
            "[42,1]");
  EXPECT_EQ(run_in_child({{true, image}, {true, image}}, "answer"), "42");
}

// Without a name table the atoms are the running ones, and the atom fixups leave them as they are.
TEST(Image, LoadsAnImageWithoutNames) {
  std::string records = handmade_image().substr(8 + 8, 64);
  records[3 * 16 + 4] = 33;  // count = 40 + 2
  image_sections sections;
  sections.add(image_record_blocks, 4, records)
      .add(image_global_names, std::vector<std::uint32_t>{33})
      .add(image_atom_fixups_records, std::vector<std::uint32_t>{13})
      .add(image_record_fixups_records, {9, 10, 14})
      .add(image_statements, std::vector<std::uint32_t>{0x0D000003});
  EXPECT_EQ(run_in_child({{true, image_file(sections.finish(), false)}}, "count"), "42");
}

TEST(Image, RefusesDamage) {
  const std::string image = handmade_image();
  const auto with = [&image](std::size_t at, std::string_view bytes) {
    std::string changed = image;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  };
  const std::size_t records = 8 + 8;  // the header, the section's tag and count
  const std::size_t names = records + 64 + 8;
  const std::size_t fixups = names + names_section().size() + 12;
  // (0 ? 2) = (0 ? 2): a ?: without its third part, as a place to assign to.
  std::string short_conditional = image.substr(records, 64);
  short_conditional[4] = 0;
  short_conditional[2 * 16 + 3] = static_cast<char>(op_conditional);
  short_conditional.replace(3 * 16 + 4, 4, "\x02\x00\x00\x0D"sv);
  image_sections conditional_sections;
  conditional_sections.add(image_record_blocks, 4, short_conditional)
      .add(image_record_fixups_records, {9, 10, 13, 14})
      .add(image_statements, std::vector<std::uint32_t>{0x0D000003});
  const std::string damaged[] = {
      image.substr(0, 7),                                       // no header
      image.substr(0, image.size() - 10),                       // cut short
      with(0, le32(100)) + std::string(92, '\0'),               // lengths that do not agree
      with(records + 2 * 16, "\x0D\x00\x05"sv),                 // five operands without storage
      with(records + 2 * 16 + 3, "\xBE"),                       // operation 190
      with(records + 2 * 16 + 3, "\xA2"),                       // a bind placeholder (162)
      with(records + 2 * 16 + 3, "\x8C"),                       // the ':' of ?: is no node
      with(records + 3 * 16, "\x09"),                           // header tag differs from the word
      with(records + 3 * 16 + 8, "\x03"),                       // answer = answer = ...: a cycle
      with(records + 3 * 16 + 3, "\x8D"),                       // var answer, 0 + 1: no name
      with(records + 3 * 16 + 4, "\x00\x00\x00\x10"sv),         // bits above the tag
      with(records + 2 * 16 + 4, "\x05\x00\x00\x02"sv),         // a record past the image
      with(records + 2 * 16 + 7, "\x01"),                       // a slot value
      with(names + 12, "\x00\x05"sv),                           // a predefined name's length
      with(fixups + 8, le32(64 << 16)),                         // a fixup past the blocks
      with(fixups + 8, le32(1024)),                             // a fixup past the block's words
      handmade_image(std::string_view{"\x09\x00\x00\x0D", 4}),  // a statement past the records
      handmade_image(std::string_view{"\x00\x00\x00\x0F", 4}),  // an index key as a statement
      handmade_image(std::string_view{"\xFF\xFF\x00\x00", 4}),  // an atom without a name
      image_file(conditional_sections.finish(), false),
  };
  for (std::size_t at = 0; at < std::size(damaged); ++at) {
    EXPECT_EQ(run_in_child({{true, damaged[at]}}, "answer"), "raises 1190") << "case " << at;
  }
}

// A word that names a record outside the image is refused before that record is read: here a
// freed one, which the sanitizing build keeps poisoned. It stands as a function's body, as its
// parameter, and as a declaration.
TEST(Image, ReadsNoRecordOutsideItself) {
  const auto outcome = [](int where) {
    return in_child([where] {
      engine_ready();
      const value_word freed = val_new_integer(0);
      val_free_record(freed);
      const std::string outside = le32(val_word(tag_operation, val_payload(freed)));
      const std::string rest(8, '\0');
      image_sections sections;
      if (where == 0) {
        sections.add(image_record_blocks, 1, "\x0E\x00\x00\x00"s + outside + rest);
      } else if (where == 1) {
        sections.add(image_record_blocks, 1, "\x0E\x00\x01\x00"s + outside + rest)
            .add(image_load_blocks, 1, outside + le32(1))
            .add(image_load_fixups_records, std::vector<std::uint32_t>{2});
      } else {
        sections.add(image_record_blocks, 1, "\x0D\x00\x01\x8D"s + outside + rest);
      }
      const value_word statement = where < 2 ? 0x0E000000 : 0x0D000000;
      sections.add(image_statements, std::vector<std::uint32_t>{statement});
      return run_modules({{true, image_file(sections.finish(), false)}});
    });
  };
  for (int where = 0; where < 3; ++where) EXPECT_EQ(outcome(where), "raises 1190") << where;
}

// Whatever a damaged image holds, loading it ends in a result or an error, never in a crash. A flip
// may turn a loop of the module into an endless one, which is no fault: such a run is stopped.
TEST(Image, SurvivesRandomDamage) {
  for (const bool packed : {false, true}) {
    const std::string image = image_in_child(every_kind_source, packed);
    std::mt19937 random{7};
    for (int round = 0; round < 100; ++round) {
      std::string changed = image;
      for (int flips = 0; flips < 1 + round % 4; ++flips) {
        const std::size_t at = 8 + random() % (changed.size() - 8);
        changed[at] = static_cast<char>(changed[at] ^ (1 << (random() % 8)));
      }
      const std::string outcome = in_child([&] { return run_modules({{true, changed}}); }, 5);
      EXPECT_EQ(outcome.find("child failed"), std::string::npos) << packed << " round " << round;
    }
  }
}

TEST(Image, RefusesBlocksBeyondTheAreas) {
  const auto blocks_of = [](std::uint32_t tag, std::uint32_t blocks, std::size_t bytes_each) {
    std::string data = le32(tag) + le32(blocks << 16) + std::string(blocks * bytes_each, '\0');
    if (tag == image_load_blocks) {
      for (std::uint32_t block = 0; block < blocks; ++block) data += le32(1024);
    }
    return image_file(data + le32(image_end), true);
  };
  EXPECT_EQ(run_in_child({{true, blocks_of(image_record_blocks, 4095, 4096)}}, "1"), "raises 1435");
  EXPECT_EQ(run_in_child({{true, blocks_of(image_record_blocks, 4094, 4096)}}, "1"), "1");
  EXPECT_EQ(run_in_child({{true, blocks_of(image_load_blocks, 1022, 4096)}}, "1"), "raises 1435");
  EXPECT_EQ(run_in_child({{true, blocks_of(image_load_blocks, 1021, 4096)}}, "1"), "1");
}

TEST(Image, ARawLengthOfZeroLoadsNothing) {
  EXPECT_EQ(run_in_child({{true, le32(0) + le32(0)}}, "1"), "1");
  EXPECT_EQ(run_in_child({{true, le32(0xFFFFFFFF) + le32(4)}}, "1"), "1");
}

}  // namespace
}  // namespace morv::test
