// The packing of image bodies, which are mostly zeros: escapes stand for runs of zeros, and key
// bytes for a value byte with zeros before or after it.
#include <array>
#include <cstring>

#include "engine/image/codes.h"
#include "engine/image/format.h"
#include "engine/image/image.h"

namespace morv {
namespace {

// One input byte gives at most this many: a zero-run escape and its count.
constexpr std::uint64_t most_bytes_per_input = 255;

// A run length that stands for the key byte itself.
constexpr std::uint8_t literal_key = 254;

// A body may unpack to this many bytes more than the raw length; they are not read.
constexpr std::size_t spare_bytes = 512;

// What a byte of the packed data means. A key's number follows `first_key`.
enum meaning : std::uint8_t { itself, zero, two_zeros, three_zeros, four_zeros, zeros_escape };
constexpr std::uint8_t first_key = zeros_escape + 1;

// The output starts as zeros, so a run of zeros only moves on.
class unpacker {
 public:
  unpacker(std::string_view data, std::uint32_t raw_length)
      : data_{data}, raw_length_{raw_length}, out_(raw_length + spare_bytes, '\0') {}

  bool more() const { return in_ < data_.size(); }
  std::uint8_t next() { return static_cast<std::uint8_t>(data_[in_++]); }
  std::uint8_t count() {
    if (!more()) image_refuse("packed run");
    return next();
  }

  void put(std::uint8_t byte) {
    skip(1);
    out_[at_ - 1] = static_cast<char>(byte);
  }
  void skip(std::size_t count) {
    if (count > out_.size() - at_) image_refuse("unpacked size");
    at_ += count;
  }
  // Either the byte itself, when it comes twice, or a run of zeros.
  void doubled_or_zeros(std::uint8_t byte, std::size_t count) {
    if (more() && static_cast<std::uint8_t>(data_[in_]) == byte) {
      ++in_;
      put(byte);
    } else {
      skip(count);
    }
  }

  std::string finish() {
    if (at_ < raw_length_) image_refuse("unpacked size");
    out_.resize(raw_length_);
    return std::move(out_);
  }

 private:
  std::string_view data_;
  std::size_t raw_length_;
  std::size_t in_ = 0;
  std::string out_;
  std::size_t at_ = 0;
};

// The meaning of every byte value. They are assigned from the last test to the first, so that
// the first that fits wins.
std::array<std::uint16_t, 256> byte_meanings(const image_packing& packing, std::string_view keys) {
  std::array<std::uint16_t, 256> meanings{};
  for (std::size_t key = keys.size(); key-- > 0;) {
    meanings[static_cast<std::uint8_t>(keys[key])] = static_cast<std::uint16_t>(first_key + key);
  }
  meanings[packing.zeros_escape] = zeros_escape;
  meanings[packing.four_zeros] = four_zeros;
  meanings[packing.three_zeros] = three_zeros;
  meanings[packing.two_zeros] = two_zeros;
  meanings[0] = zero;
  return meanings;
}

}  // namespace

std::string area_image_unpack(std::string_view body, std::uint32_t raw_length) {
  if (body.size() < sizeof(image_packing)) image_refuse("packing");
  image_packing packing;
  std::memcpy(&packing, body.data(), sizeof packing);
  if (packing.stored_runs > packing.keys) image_refuse("packing");
  const std::size_t tables = sizeof packing + 2 * std::size_t{packing.keys} + packing.stored_runs;
  if (tables > body.size()) image_refuse("packing");
  const std::string_view keys = body.substr(sizeof packing, packing.keys);
  const std::string_view values = body.substr(sizeof packing + packing.keys, packing.keys);
  const std::string_view runs = body.substr(sizeof packing + 2 * packing.keys, packing.stored_runs);
  const std::string_view data = body.substr(tables);
  if (raw_length > most_bytes_per_input * data.size()) image_refuse("unpacked size");

  const std::array<std::uint16_t, 256> meanings = byte_meanings(packing, keys);
  unpacker out{data, raw_length};
  while (out.more()) {
    const std::uint8_t byte = out.next();
    switch (const std::uint16_t meaning = meanings[byte]) {
      case itself: out.put(byte); break;
      case zero: out.skip(1); break;
      case two_zeros: out.doubled_or_zeros(byte, 2); break;
      case three_zeros: out.doubled_or_zeros(byte, 3); break;
      case four_zeros: out.doubled_or_zeros(byte, 4); break;
      case zeros_escape: {
        const std::uint8_t run = out.count();
        if (run == 0) {
          out.put(byte);
        } else {
          out.skip(run);
        }
        break;
      }
      default: {
        const std::size_t key = meaning - first_key;
        const auto value = static_cast<std::uint8_t>(values[key]);
        const std::uint8_t run =
            key < runs.size() ? static_cast<std::uint8_t>(runs[key]) : out.count();
        if (run == literal_key) {
          out.put(byte);
        } else if (run >= 5) {
          out.skip(run - 3);
          out.put(value);
        } else {
          out.put(value);
          out.skip(run);
        }
      }
    }
  }
  return out.finish();
}

}  // namespace morv
