#include "host/digest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/fatal.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace morv {
namespace {

struct listed_file {
  std::string path;
  std::string line;
};

// The second-to-last character is j or J and the last one o, O, s or S, after the last dot.
bool is_module_file(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot != 3) return false;
  const char kind = name[dot + 2];
  return (name[dot + 1] | 0x20) == 'j' && ((kind | 0x20) == 'o' || (kind | 0x20) == 's');
}

void list_files(std::vector<listed_file>& files, const std::string& directory,
                const std::string& prefix) {
  for (const directory_entry& entry : directory_list(directory)) {
    const std::string path = prefix + "\\" + entry.name;
    if (entry.is_directory) {
      list_files(files, directory.empty() ? entry.name : directory + "/" + entry.name, path);
      continue;
    }
    if (!is_module_file(entry.name)) continue;
    const std::optional<calendar_time> time = clock_utc(entry.write_time);
    if (!time) {
      host_report("FileTimeToSystemTime Error\n");
      std::exit(2);
    }
    char line[1024];
    std::snprintf(line, sizeof line, "%s;%d/%02d/%02d %02d:%02d:%02d;%d:%d\n", path.c_str(),
                  time->year, time->month, time->day, time->hour + 9, time->minute, time->second,
                  static_cast<int>(static_cast<std::uint64_t>(entry.size) >> 32),
                  static_cast<int>(static_cast<std::uint32_t>(entry.size)));
    files.push_back({path, line});
  }
}

constexpr std::array<std::uint32_t, 64> round_constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

void compress(std::array<std::uint32_t, 8>& state, const unsigned char* block) {
  std::array<std::uint32_t, 64> w{};
  for (int i = 0; i < 16; ++i) {
    w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
           std::uint32_t{block[4 * i + 2]} << 8 | block[4 * i + 3];
  }
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::array<std::uint32_t, 8> v = state;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
    const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const std::uint32_t t1 = v[7] + s1 + choice + round_constants[i] + w[i];
    const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
    const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
  }
  for (int i = 0; i < 8; ++i) state[i] += v[i];
}

}  // namespace

std::string text_sha256_hex(std::string_view bytes) {
  std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t whole = bytes.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) compress(state, data + at);

  // The rest, the 0x80 mark, zeros and the length in bits fill one or two more blocks.
  std::array<unsigned char, 128> tail{};
  const std::size_t rest = bytes.size() - whole;
  std::copy_n(data + whole, rest, tail.begin());
  tail[rest] = 0x80;
  const std::size_t tail_size = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i) tail[tail_size - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  for (std::size_t at = 0; at < tail_size; at += 64) compress(state, tail.data() + at);

  std::string hex;
  char word[9];
  for (const std::uint32_t part : state) {
    std::snprintf(word, sizeof word, "%08x", part);
    hex += word;
  }
  return hex;
}

std::string host_module_listing(std::string_view directory) {
  std::string prefix{directory};
  if (!prefix.empty() && (prefix.back() == '\\' || prefix.back() == '/')) prefix.pop_back();
  std::vector<listed_file> files;
  list_files(files, std::string{directory}, prefix);
  std::ranges::sort(files, [](const listed_file& a, const listed_file& b) {
    return std::string_view{a.path} < std::string_view{b.path};
  });
  std::string listing;
  for (const listed_file& file : files) listing += file.line;
  return listing;
}

void config_check_module_dir(std::string_view directory, std::string_view expected) {
  if (text_sha256_hex(host_module_listing(directory)) != expected) {
    throw config_error{"JSモジュールのディレクトリの内容が変わっています。"};
  }
}

}  // namespace morv
