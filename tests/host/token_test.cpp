// The session token: its forms, and what the check refuses.
#include "host/token.h"

#include <gtest/gtest.h>

#include "engine/text/ascii.h"
#include "support/request_builder.h"
#include "support/site.h"

namespace morv::test {
namespace {

TEST(Token, Forms) {
  const std::string nonce = token_make_nonce(1767225600, 0xC0A80A14);
  EXPECT_EQ(nonce.size(), 8U);
  EXPECT_EQ(nonce.find_first_not_of(letters_and_digits), std::string::npos);

  // Six characters per closed group of four, 2 × the rest for the last, 16, and five digits.
  const std::string plain = "key" + nonce + "69561a00";
  const std::string scrambled = token_scramble(plain, 0x1a00, 0xC0A80A14);
  EXPECT_EQ(scrambled.size(), 6U * 4 + 2 * 3 + 16 + 5);
  EXPECT_TRUE(scrambled.ends_with("06656"));
  EXPECT_EQ(scrambled.find_first_not_of(letters_and_digits), std::string::npos);
  EXPECT_EQ(token_scramble("", 7, 0), "00007");
  // Bound to the address and the time.
  EXPECT_NE(token_scramble(plain, 0x1a00, 0xC0A80A15), scrambled);
  EXPECT_NE(token_scramble(plain, 0x1a01, 0xC0A80A14), scrambled);
  EXPECT_EQ(token_scramble(plain, 0x1a00, 0xC0A80A14), scrambled);
}

// A token issued for an address and a time, as an answer of the program would carry it.
std::string issued(const std::string& key, std::uint32_t time, std::uint32_t address) {
  char hex[12];
  std::snprintf(hex, sizeof hex, "%x", time);
  const std::string plain = key + token_make_nonce(time, address) + hex;
  return token_record(plain, token_scramble(plain, static_cast<std::uint16_t>(time), address));
}

TEST(Token, AgeAndAddress) {
  const site here;
  here.write("app.js", "function main() { sendToFront('ok', 1); }\n");
  const std::string call = modules_record({"app.js"}) + top_record("main()");
  const auto answer = [&](const std::string& token, const std::string& address) {
    command what = here.program({token + call, ""});
    what.environment = {"REMOTE_ADDR=" + address};
    const std::string out = output_of(run(what));
    if (out.starts_with("s12ok")) return std::string{"passes"};
    if (out.find("%E8%AA%8D%E8%A8%BC") != std::string::npos) return std::string{"refused"};
    if (out.find("%E3%82%BF%E3%82%A4%E3%83%A0") != std::string::npos) return std::string{"old"};
    return out;
  };
  const auto now = static_cast<std::uint32_t>(std::time(nullptr));
  constexpr std::uint32_t address = 0xC0A80A14;

  here.configure("TOKEN_KEY = key\nTIME_INTERVAL = 600\n");
  EXPECT_EQ(answer(issued("key", now - 10, address), "192.168.10.20"), "passes");
  EXPECT_EQ(answer(issued("key", now - 10, address), "192.168.10.21"), "refused");
  EXPECT_EQ(answer(issued("key", now - 1000, address), "192.168.10.20"), "old");
  // The full time of the plain part counts: 65536 seconds later it stays too old.
  EXPECT_EQ(answer(issued("key", now - 65536 - 10, address), "192.168.10.20"), "old");
  EXPECT_EQ(answer(issued("other", now - 10, address), "192.168.10.20"), "refused");
  EXPECT_EQ(answer("", "192.168.10.20"), "refused");

  here.configure("TOKEN_KEY = key\n");
  EXPECT_EQ(answer(issued("key", now - 100000, address), "192.168.10.20"), "passes");

  // With TIME_INTERVAL alone only the last five digits count: the time modulo 65536.
  here.configure("TIME_INTERVAL = 600\n");
  const auto five_digits = [](std::uint32_t time) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05u", time & 0xFFFF);
    return std::string{digits};
  };
  EXPECT_EQ(answer(token_record("", "x" + five_digits(now - 10)), "192.168.10.20"), "passes");
  EXPECT_EQ(answer(token_record("", "abc"), "192.168.10.20"), "refused");
  EXPECT_EQ(answer(token_record("", five_digits(now - 5)), "192.168.10.20"), "passes");
  EXPECT_EQ(answer(token_record("", five_digits(now - 700)), "192.168.10.20"), "old");
}

}  // namespace
}  // namespace morv::test
