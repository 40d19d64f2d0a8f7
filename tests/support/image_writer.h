// A writer of compiled module images, for the tests: the system itself only reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morv::test {

// A module with every kind of statement, operator and literal. Its main() gives an Array of the
// results.
extern const std::string every_kind_source;

// Section data, one section at a time.
class image_sections {
 public:
  image_sections& add(std::uint32_t tag, std::uint32_t count, std::string_view data = {});
  image_sections& add(std::uint32_t tag, const std::vector<std::uint32_t>& numbers);
  std::string finish() const;  // With the end tag.

 private:
  std::string data_;
};

std::string le32(std::uint32_t number);

// The whole file: the two lengths and the body, packed or plain.
std::string image_file(std::string_view section_data, bool packed);

// The name table section's data for the names, which begin with the predefined ones.
std::string image_name_section(const std::vector<std::string>& names);

// Parses the source as module 0 of a fresh engine, in this process, and gives its image. What the
// engine held before is left alone; the image holds only what the source made.
std::string image_of_source(std::string source, bool packed);

// Calls engine_start once in this process.
void engine_ready();

// A module of a run: source text, or an image.
struct module_text {
  bool is_image;
  std::string bytes;
};

// Loads the modules in this process, runs their code and then the TOP text, and gives the text
// form of its value, "raises CODE" or "throws TEXT".
std::string run_modules(const std::vector<module_text>& modules, const std::string& top = "main()");

// Runs the function in a child process and gives what it returned: the engine starts fresh there.
// A child that fails is marked "(child failed)"; one that runs past its processor seconds, as a
// damaged loop may, is stopped and marked "(ran on)".
std::string in_child(const std::function<std::string()>& work, int seconds = 60);

}  // namespace morv::test
