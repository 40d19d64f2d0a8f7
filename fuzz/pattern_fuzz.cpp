// A pattern, its flags and a subject, through every method that matches: the input is the three
// texts separated by NULs.
#include "engine/eval/eval.h"
#include "engine/parse/parse.h"
#include "engine/value/strings.h"
#include "support.h"

namespace {

// Each method call has a try of its own, so an error raised by one does not keep the later ones
// from running. The first line has none: a pattern or flags that RegExp refuses end the script
// there.
constexpr const char* every_method = R"(
var r = RegExp(pattern, flags);
try { r.exec(subject); } catch (e) {}
try { r.test(subject); } catch (e) {}
try { subject.match(r); } catch (e) {}
try { subject.search(r); } catch (e) {}
try { subject.split(r); } catch (e) {}
try { subject.replace(r, '<$1$&$`>'); } catch (e) {}
try { subject.replaceAll(RegExp(pattern, 'g'), '$$'); } catch (e) {}
try { subject.matchAll(RegExp(pattern, 'g')); } catch (e) {}
String(r);
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  std::string_view rest = fuzz::as_text(data, size);
  std::string_view texts[3];
  // The input "a\0g\0b" gives "a", "g" and "b". Texts that the input lacks stay empty, and what
  // follows a third NUL is ignored.
  for (std::string_view& text : texts) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    text = rest.substr(0, end);
    // With no NUL left, end is already the size of the rest, so the second min keeps the step from
    // passing it.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  fuzz::run_bounded([&] {
    eval_bind_global(name_intern("pattern"), held{val_new_string(texts[0])});
    eval_bind_global(name_intern("flags"), held{val_new_string(texts[1])});
    eval_bind_global(name_intern("subject"), held{val_new_string(texts[2])});
    std::string script = every_method;
    statement_list statements;
    parse_module(script.data(), 0, statements);
    val_drop_temp(eval_statements(statements));
  });
  return 0;
}
