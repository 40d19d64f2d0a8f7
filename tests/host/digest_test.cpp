// The module-directory digest, against a listing made here and sha256sum.
#include "host/digest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "support/site.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

// The listing line of a file, made from its status here rather than by the program.
std::string line_of(const fs::path& file, const std::string& shown) {
  struct stat status {};
  stat(file.c_str(), &status);
  tm utc{};
  gmtime_r(&status.st_mtime, &utc);
  char line[1024];
  // Nine hours are added to the UTC hour without carrying into the next day, so hours run from 09
  // to 32 while the date stays the UTC one.
  std::snprintf(line, sizeof line, "%s;%d/%02d/%02d %02d:%02d:%02d;0:%lld\n", shown.c_str(),
                utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour + 9, utc.tm_min,
                utc.tm_sec, static_cast<long long>(status.st_size));
  return line;
}

void set_time(const fs::path& file, std::time_t when) {
  // The first value is the access time and the second the last-write time; the listing shows only
  // the latter.
  const utimbuf times{when, when};
  utime(file.c_str(), &times);
}

TEST(Digest, Sha256OfKnownTexts) {
  EXPECT_EQ(text_sha256_hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(text_sha256_hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A million bytes are exactly 15625 blocks of 64, so the padding has to go into a further block
  // of its own.
  EXPECT_EQ(text_sha256_hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Digest, ListingAgreesWithSha256sumAndGuardsTheRun) {
  const site here;
  const fs::path modules = here.path() / "js";
  here.write("js/b.js", "function main() { sendToFront('ok', 1); }\n");
  here.write("js/a.JO", "image");
  here.write("js/sub/c.js", "var c = 1;\n");
  // The extension must match as a whole, though not in case: these four stay out of the listing
  // while a.JO is in it.
  for (const char* other : {"js/x.jsx", "js/x.j", "js/x.json", "js/readme.txt"}) {
    here.write(other, "");
  }
  // A name that is nothing but the extension is listed as well. std::filesystem sees no extension
  // in such a name, so path::extension() would miss it.
  here.write("js/.js", "");
  // 23:30 UTC is listed with the hour 32 of the same day.
  set_time(modules / "b.js", 1767051000);

  const std::string shown = modules.string();
  // The digest is taken over this text, so the order of the lines and the backslashes below the
  // folder matter. The lines are built after set_time, since line_of reads the time from the file.
  const std::string listing = line_of(modules / ".js", shown + "\\.js") +
                              line_of(modules / "a.JO", shown + "\\a.JO") +
                              line_of(modules / "b.js", shown + "\\b.js") +
                              line_of(modules / "sub/c.js", shown + "\\sub\\c.js");
  EXPECT_EQ(host_module_listing(shown), listing);
  // A literal line checks line_of itself, which could otherwise share a mistake with the program.
  EXPECT_NE(listing.find("\\b.js;2025/12/29 32:30:00;0:42\n"), std::string::npos) << listing;

  const std::string summed =
      output_of(run({.program = "sha256sum", .arguments = {"sha256sum"}, .input = listing}));
  // sha256sum prints 64 hex digits and then the name of its input.
  const std::string digest = summed.substr(0, 64);
  EXPECT_EQ(text_sha256_hex(listing), digest);

  // The script that the deployment guide gives makes the same digest.
  const std::string guide = read_file(fs::path{MORV_SOURCE_DIR} / "docs/deploy.md");
  const std::size_t script_start = guide.find("```sh\ndir=", guide.find("## The module digest"));
  // Without this stop, npos + 6 would wrap round to 5 and the test would run some other part of
  // the guide.
  ASSERT_NE(script_start, std::string::npos);
  std::string script = guide.substr(script_start + 6);
  script = script.substr(0, script.find("```"));
  // The script opens with "dir=", 4 characters, and the value runs up to the three blanks before
  // its '#' comment. That line of the guide has to keep this form.
  script.replace(4, script.find("   #") - 4, shown);
  EXPECT_EQ(output_of(run({.program = "bash", .arguments = {"bash", "-c", script}})),
            digest + "\n");

  here.configure("");
  here.write("MORV.config", "MODULE_DIR = " + shown + ">>>" + digest + "\n");
  const command call = [&] {
    command what = here.program({"-e", "main()", "b.js"});
    return what;
  }();
  // b.js exists only under js/, so a silent run shows both that the digest matched and that the
  // module was found through MODULE_DIR.
  EXPECT_EQ(output_of(run(call)), "");

  // The call does not load sub/c.js and its text is unchanged; a new time alone alters the listing
  // and so the digest.
  set_time(modules / "sub/c.js", 1767051001);
  const std::string changed = output_of(run(call));
  const std::string message = "JSモジュールのディレクトリの内容が変わっています。";
  // The inserted 2 is the number of digits in the length, which holds while the message has 10 to
  // 99 bytes; it has 74.
  EXPECT_EQ(changed, "S148555" + std::to_string(message.size()).insert(0, "2") + message)
      << changed;
}

// A last-write time beyond the calendar's years cannot be listed: the run ends with status 2 and a
// line that, under a web server, its log gets too. tmpfs keeps such a time; ext4 would cut it.
TEST(Digest, ATimeBeyondTheCalendarEndsTheRun) {
  const site here;
  std::string folder = "/dev/shm/morv-digest-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so folder must be a modifiable string.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The destructor removes the folder on every way out, a failed ASSERT included. The error_code
  // form keeps it from throwing.
  const struct removed {
    fs::path path;
    ~removed() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{folder};
  const fs::path module = fs::path{folder} / "a.js";
  std::fclose(std::fopen(module.c_str(), "w"));
  // This is about 3.2 billion years, more than the int tm_year can hold.
  const timespec far[2] = {{100'000'000'000'000'000, 0}, {100'000'000'000'000'000, 0}};
  utimensat(AT_FDCWD, module.c_str(), far, 0);
  struct stat status {};
  stat(module.c_str(), &status);
  // Without the far time the rest would test nothing, so the test stops here.
  ASSERT_EQ(status.st_mtime, far[1].tv_sec) << "the file system kept no such time";

  here.configure("");
  here.write("MORV.config", "MODULE_DIR = " + folder + ">>>00\n");
  const finished request = run(here.request(""));
  EXPECT_EQ(request.status, 2);
  EXPECT_EQ(request.out, "FileTimeToSystemTime Error\n");
  EXPECT_EQ(request.err, request.out);
  const finished console = run(here.program({"-e", "main()"}));
  EXPECT_EQ(console.status, 2);
  // The notice about missing modules comes first on the console, hence ends_with; nothing goes to
  // the error stream there.
  EXPECT_TRUE(console.out.ends_with("FileTimeToSystemTime Error\n")) << console.out;
  EXPECT_EQ(console.err, "");
}

}  // namespace
}  // namespace morv::test
