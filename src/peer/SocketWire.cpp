/*
 * Encodes and decodes the bytes of the socket protocol by hand. On the way out, the Encode
 * functions append varints and length-prefixed texts to a string, which Frame puts behind three
 * big-endian integers. On the way in, ReadFrames cuts a byte stream into whole frames and passes
 * each body on; a Decode function then walks that body through ForEachField and Reader. Nothing is
 * shared between calls, so the caller's readExact and onFrame carry the state of a connection.
 */
#include "peer/SocketWire.h"

#include <functional>

namespace peer::wire {

namespace {

// The cast to unsigned comes first so that the shifts work on plain bits for negative values too.
// The highest byte goes out first: 258 becomes 00 00 01 02.
void PutInt(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((bits >> shift) & 0xff));
}

// Seven bits go out at a time, lowest first, with 0x80 set while more follow: 300 becomes AC 02.
// Zero still takes one byte.
void PutVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutText(std::string& out, int field, const std::string& text) {
  if (text.empty()) return;
  // The key holds the field number above three bits of wire type, and type 2 means length-prefixed
  // bytes: field 2 gives 0x12.
  PutVarint(out, static_cast<uint64_t>(field) << 3 | 2);
  PutVarint(out, text.size());
  out += text;
}

// One field of a body: its number, and its value as a number or as bytes.
struct Field {
  uint32_t number = 0;
  int type = 0;
  uint64_t number_value = 0;
  std::string bytes;
};

// Walks over a body without copying it, so the string has to outlive the Reader.
class Reader {
 public:
  explicit Reader(const std::string& body) : p_(body.data()), end_(body.data() + body.size()) {}
  bool done() const { return p_ == end_; }

  bool Varint(uint64_t& v) {
    v = 0;
    // Ten bytes at most; a tenth byte that still has its continuation bit set fails the read.
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) return false;
      const auto b = static_cast<unsigned char>(*p_++);
      v |= uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }

  bool Next(Field& f) {
    uint64_t key = 0;
    if (!Varint(key)) return false;
    f.number = static_cast<uint32_t>(key >> 3);
    f.type = static_cast<int>(key & 7);
    f.bytes.clear();
    if (f.number == 0) return false;
    switch (f.type) {
      case 0:
        return Varint(f.number_value);
      case 1:
        return Skip(8);
      case 5:
        return Skip(4);
      case 2: {
        uint64_t n = 0;
        // The length is compared with the bytes left before anything is copied or the pointer
        // moves.
        if (!Varint(n) || n > static_cast<uint64_t>(end_ - p_)) return false;
        f.bytes.assign(p_, static_cast<size_t>(n));
        p_ += n;
        return true;
      }
      default:
        return false;  // groups are not part of these messages
    }
  }

 private:
  bool Skip(size_t n) {
    if (n > static_cast<size_t>(end_ - p_)) return false;
    p_ += n;
    return true;
  }
  const char* p_;
  const char* end_;
};

bool ForEachField(const std::string& body, const std::function<bool(const Field&)>& take) {
  Reader r(body);
  Field f;
  while (!r.done()) {
    if (!r.Next(f) || !take(f)) return false;
  }
  return true;
}

}  // namespace

std::string Frame(int32_t magic, int32_t id, int32_t length, const std::string& body) {
  std::string out;
  out.reserve(static_cast<size_t>(kHeaderLength) + body.size());
  PutInt(out, magic);
  PutInt(out, id);
  PutInt(out, length);
  out += body;
  return out;
}

int32_t ReadInt(const unsigned char* p) {
  return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]});
}

StreamEnd ReadFrames(const std::function<bool(unsigned char* out, size_t n)>& readExact,
                     const std::function<bool(int32_t id, std::string body)>& onFrame) {
  for (;;) {
    unsigned char header[kHeaderLength];
    if (!readExact(header, sizeof header)) return StreamEnd::kEnded;
    const int32_t magic = ReadInt(header);
    const int32_t id = ReadInt(header + 4);
    const int32_t length = ReadInt(header + 8);
    // Checked before the body is allocated, so a header can ask for 1048576 bytes but not for
    // 1048577.
    if (magic != kMagic || length < 0 || length > kMaxBodyLength) return StreamEnd::kRefused;
    std::string body(static_cast<size_t>(length), '\0');
    // A stream that ends inside a body gives kEnded, and the partial frame never reaches onFrame.
    if (length > 0 && !readExact(reinterpret_cast<unsigned char*>(body.data()), body.size())) return StreamEnd::kEnded;
    if (!onFrame(id, std::move(body))) return StreamEnd::kStopped;
  }
}

std::string EncodeCommon(uint32_t code, const std::string& msg, const std::string& data) {
  std::string out;
  if (code != 0) {
    PutVarint(out, 1 << 3 | 0);
    PutVarint(out, code);
  }
  PutText(out, 2, msg);
  PutText(out, 3, data);
  return out;
}

std::string EncodePush(const std::string& jsonStr) {
  std::string out;
  PutText(out, 1, jsonStr);
  return out;
}

std::optional<Auth> DecodeAuth(const std::string& body) {
  Auth a;
  const bool ok = ForEachField(body, [&](const Field& f) {
    const bool text = f.number == 2 || f.number == 6;
    if (f.number < 1 || f.number > 6) return true;
    if (f.type != (text ? 2 : 0)) return false;
    // A negative int32 travels as a 64-bit varint: -1 arrives as 2^64 - 1, whose low 32 bits cast
    // back to -1.
    const auto n = static_cast<uint32_t>(f.number_value);  // int32 and uint32 alike: the low 32 bits
    switch (f.number) {
      case 1: a.origin = static_cast<int32_t>(n); break;
      case 2: a.token = f.bytes; break;
      case 3: a.app = static_cast<int32_t>(n); break;
      case 4: a.platform = static_cast<int32_t>(n); break;
      case 5: a.version = n; break;
      default: a.deviceId = f.bytes; break;
    }
    return true;
  });
  if (!ok) return std::nullopt;
  return a;
}

std::optional<Command> DecodeCommand(const std::string& body) {
  Command c;
  const bool ok = ForEachField(body, [&](const Field& f) {
    if (f.number == 1) {
      c.cmd = f.bytes;
      return f.type == 2;
    }
    if (f.number != 2) return true;
    if (f.type != 2) return false;
    std::pair<std::string, std::string> param;
    // Each param is a message nested in field 2. A missing key or val stays empty, and a repeated
    // one keeps its last value.
    const bool good = ForEachField(f.bytes, [&](const Field& p) {
      if (p.number == 1) param.first = p.bytes;
      else if (p.number == 2) param.second = p.bytes;
      else return true;
      return p.type == 2;
    });
    if (good) c.params.push_back(std::move(param));
    return good;
  });
  if (!ok) return std::nullopt;
  return c;
}

}  // namespace peer::wire
