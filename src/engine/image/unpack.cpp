// The packing of image bodies, which are mostly zeros: escapes stand for runs of zeros, and key
// bytes for a value byte with zeros before or after it.
#include <algorithm>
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

[[noreturn]] void refuse(std::string_view what) { raise_eval_error(error::damaged_image, what); }

class unpacker {
 public:
  unpacker(std::string_view data, std::uint32_t raw_length) : data_{data} {
    out_.reserve(raw_length);
    room_ = raw_length;
  }

  bool more() const { return at_ < data_.size(); }
  std::uint8_t next() { return static_cast<std::uint8_t>(data_[at_++]); }
  // The byte after the current one, consumed when it equals `wanted`.
  bool next_is(std::uint8_t wanted) {
    if (!more() || static_cast<std::uint8_t>(data_[at_]) != wanted) return false;
    ++at_;
    return true;
  }
  std::uint8_t count() {
    if (!more()) refuse("packed run");
    return next();
  }

  void put(std::uint8_t byte) {
    make_room(1);
    out_.push_back(static_cast<char>(byte));
  }
  void zeros(std::size_t count) {
    make_room(count);
    out_.append(count, '\0');
  }
  // Either the byte itself, when it comes twice, or a run of zeros.
  void doubled_or_zeros(std::uint8_t byte, std::size_t count) {
    if (next_is(byte)) {
      put(byte);
    } else {
      zeros(count);
    }
  }

  std::string finish() {
    if (out_.size() != room_) refuse("unpacked size");
    return std::move(out_);
  }

 private:
  void make_room(std::size_t count) const {
    if (count > room_ - out_.size()) refuse("unpacked size");
  }

  std::string_view data_;
  std::size_t at_ = 0;
  std::string out_;
  std::size_t room_;
};

}  // namespace

std::string area_image_unpack(std::string_view body, std::uint32_t raw_length) {
  if (body.size() < sizeof(image_packing)) refuse("packing");
  image_packing packing;
  std::memcpy(&packing, body.data(), sizeof packing);
  if (packing.stored_runs > packing.keys) refuse("packing");
  const std::size_t tables = sizeof packing + 2 * std::size_t{packing.keys} + packing.stored_runs;
  if (tables > body.size()) refuse("packing");
  const std::string_view keys = body.substr(sizeof packing, packing.keys);
  const std::string_view values = body.substr(sizeof packing + packing.keys, packing.keys);
  const std::string_view runs = body.substr(sizeof packing + 2 * packing.keys, packing.stored_runs);
  const std::string_view data = body.substr(tables);
  if (raw_length > most_bytes_per_input * data.size()) refuse("unpacked size");

  unpacker out{data, raw_length};
  while (out.more()) {
    const std::uint8_t byte = out.next();
    const std::size_t key = keys.find(static_cast<char>(byte));
    if (byte == 0) {
      out.put(0);
    } else if (byte == packing.two_zeros) {
      out.doubled_or_zeros(byte, 2);
    } else if (byte == packing.three_zeros) {
      out.doubled_or_zeros(byte, 3);
    } else if (byte == packing.four_zeros) {
      out.doubled_or_zeros(byte, 4);
    } else if (byte == packing.zeros_escape) {
      const std::uint8_t run = out.count();
      if (run == 0) {
        out.put(byte);
      } else {
        out.zeros(run);
      }
    } else if (key != std::string_view::npos) {
      const auto value = static_cast<std::uint8_t>(values[key]);
      const std::uint8_t run =
          key < runs.size() ? static_cast<std::uint8_t>(runs[key]) : out.count();
      if (run == literal_key) {
        out.put(byte);
      } else if (run >= 5) {
        out.zeros(run - 3);
        out.put(value);
      } else {
        out.put(value);
        out.zeros(run);
      }
    } else {
      out.put(byte);
    }
  }
  return out.finish();
}

}  // namespace morv
