// Script cases: a line of script, and beside it what it must do.
//
//   var a = [1]; a[1] = 2; a;     // gives [1,2]
//   "ab".repeat(-1);              // raises 2800
//   throw "no";                   // throws no
//
// A case is the body of a function and runs in a process of its own. For `gives`, the text form of
// its last statement is compared: that is what follows the last "; " outside brackets and quotes.
// A tab or a line break in the result is written \t, \n or \r. Every other line of the file is
// module code that all its cases share, except that "// env NAME=value" sets a variable for the
// cases after it. In a Markdown file, each ```js block is read as such a file.
#pragma once

#include <filesystem>
#include <string>

#include "support/site.h"

namespace morv::test {

// Each case apart, after the file's module code; or each after everything its block holds before
// it, run in one body in the order written (a case that raises is caught there and the block goes
// on), as a reader who runs the block would see it. Such a block holds no function definition.
enum class case_order { separate, in_order };

// Runs every case of the file in the site. `prelude` is module code that comes before the file's.
void run_script_cases(const std::filesystem::path& file, const site& where,
                      const std::string& prelude = {}, case_order order = case_order::separate);

}  // namespace morv::test
