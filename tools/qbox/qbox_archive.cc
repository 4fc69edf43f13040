#include "qbox_archive.h"

#include <bzlib.h>

#include <initializer_list>
#include <set>

namespace {

using pacemeter::AppendLittleEndian32;
using pacemeter::ArchiveEntry;
using pacemeter::kArchiveEntryFixedSize;
using pacemeter::kArchiveHeaderSize;
using pacemeter::kArchiveMaxOffset;

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Decodes a bzip2 stream without ever holding more than `size` bytes of
// output, so a damaged size field cannot make the tool allocate for it.
bool DecompressCapped(std::string_view stored,
                      uint32_t size,
                      std::string& content,
                      std::string& error) {
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) {
    error = "cannot start bzip2 decompression";
    return false;
  }
  content.clear();
  stream.next_in = const_cast<char*>(stored.data());
  stream.avail_in = static_cast<unsigned int>(stored.size());
  char chunk[64 * 1024];
  int result = BZ_OK;
  bool ok = true;
  while (result == BZ_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    result = BZ2_bzDecompress(&stream);
    const size_t produced = sizeof(chunk) - stream.avail_out;
    if (content.size() + produced > size) {
      error = "bzip2 stream decodes to more than " + std::to_string(size) + " bytes";
      ok = false;
      break;
    }
    content.append(chunk, produced);
    if (result == BZ_OK && stream.avail_in == 0 && stream.avail_out > 0) {
      error = "bzip2 stream is truncated";
      ok = false;
      break;
    }
  }
  BZ2_bzDecompressEnd(&stream);
  if (!ok)
    return false;
  if (result != BZ_STREAM_END) {
    error = "damaged bzip2 stream (library error " + std::to_string(result) + ")";
    return false;
  }
  if (content.size() != size) {
    error = "bzip2 stream decodes to " + std::to_string(content.size()) + " bytes instead of " +
            std::to_string(size);
    return false;
  }
  return true;
}

// FNV-1a 128 over the pieces, one after the other. The 128-bit state is
// kept as four 32-bit limbs (least significant first) in portable
// arithmetic, since 32-bit targets have no 128-bit integer type.
QboxDigest Fnv1a128(std::initializer_list<std::string_view> pieces) {
  // The FNV-128 offset basis 0x6c62272e07bb014262b821756295c58d.
  std::array<uint32_t, 4> hash = {0x6295c58d, 0x62b82175, 0x07bb0142, 0x6c62272e};
  for (std::string_view piece : pieces) {
    for (unsigned char byte : piece) {
      hash[0] ^= byte;
      // hash *= 2^88 + 0x13B (the FNV-128 prime), modulo 2^128: the
      // product by 0x13B limb by limb with carries, plus hash shifted left
      // by 88 bits (two limbs and 24 bits).
      std::array<uint32_t, 4> product{};
      uint64_t carry = 0;
      for (size_t i = 0; i < 4; ++i) {
        const uint64_t limb = uint64_t{hash[i]} * 0x13B + carry;
        product[i] = static_cast<uint32_t>(limb);
        carry = limb >> 32;
      }
      product[2] += hash[0] << 24;
      // Adding to limb 2 may carry into limb 3.
      const uint32_t carry_into_3 = product[2] < (hash[0] << 24) ? 1 : 0;
      product[3] += (hash[1] << 24 | hash[0] >> 8) + carry_into_3;
      hash = product;
    }
  }
  QboxDigest digest;
  for (size_t i = 0; i < 16; ++i)
    digest[i] = static_cast<uint8_t>(hash[3 - i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

}  // namespace

QboxDigest QboxContentDigest(std::string_view content) {
  return Fnv1a128({content});
}

QboxDigest QboxEntryDigest(std::string_view name, std::string_view content) {
  std::string length;
  AppendLittleEndian32(length, static_cast<uint32_t>(name.size()));
  return Fnv1a128({length, name, content});
}

uint32_t QboxChecksum(std::string_view bytes) {
  static const auto table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit)
        value = (value >> 1) ^ (value & 1 ? 0xEDB88320u : 0);
      entries[i] = value;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes)
    crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFF];
  return crc ^ 0xFFFFFFFF;
}

std::string QboxCompress(std::string_view content, int level) {
  // bzip2's documented worst case: 1% larger plus 600 bytes.
  unsigned int capacity = static_cast<unsigned int>(content.size() + content.size() / 100 + 600);
  std::string stream(capacity, '\0');
  const int result =
      BZ2_bzBuffToBuffCompress(stream.data(), &capacity, const_cast<char*>(content.data()),
                               static_cast<unsigned int>(content.size()), level,
                               /*verbosity=*/0, /*workFactor=*/0);
  if (result != BZ_OK) {
    throw std::runtime_error("bzip2 compression failed (library error " + std::to_string(result) +
                             ")");
  }
  stream.resize(capacity);
  return stream;
}

bool IsSafeQboxName(std::string_view name) {
  if (name.empty() || name.front() == '/')
    return false;
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (true) {
    const size_t end = name.find('/', start);
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..")
      return false;
    if (end == std::string_view::npos)
      return true;
    start = end + 1;
  }
}

std::string BuildQboxArchive(const std::vector<QboxInput>& inputs, int level) {
  uint64_t index_size = 0;
  std::set<std::string> seen;
  for (const QboxInput& input : inputs) {
    if (!IsSafeQboxName(input.name))
      throw QboxError("unsafe asset name '" + input.name + "'");
    if (!seen.insert(AsciiLower(input.name)).second) {
      throw QboxError("duplicate asset name '" + input.name +
                      "' (names are compared without regard to letter case)");
    }
    if (input.content.size() > kArchiveMaxOffset) {
      throw QboxError("asset '" + input.name + "' is 2 GiB or larger");
    }
    index_size += kArchiveEntryFixedSize + input.name.size();
  }

  std::vector<std::string> stored(inputs.size());
  uint64_t total = kArchiveHeaderSize + index_size;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string& content = inputs[i].content;
    // Above the limit readers would refuse to decompress it.
    if (inputs[i].allow_compression && !content.empty() &&
        content.size() <= pacemeter::kArchiveMaxDecompressedSize) {
      std::string stream = QboxCompress(content, level);
      // Strictly shorter: a stream as long as its content would be read raw.
      if (stream.size() < content.size())
        stored[i] = std::move(stream);
    }
    total += stored[i].empty() ? content.size() : stored[i].size();
  }
  if (total > kArchiveMaxOffset)
    throw QboxError("the archive would be 2 GiB or larger");

  std::string archive;
  archive.reserve(static_cast<size_t>(total));
  archive.append(kQboxMagic, 4);
  AppendLittleEndian32(archive, kArchiveHeaderSize);
  AppendLittleEndian32(archive, static_cast<uint32_t>(index_size));
  uint32_t offset = static_cast<uint32_t>(kArchiveHeaderSize + index_size);
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string& content = inputs[i].content;
    const std::string& bytes = stored[i].empty() ? content : stored[i];
    ArchiveEntry entry;
    entry.name = inputs[i].name;
    entry.offset = offset;
    entry.size = static_cast<uint32_t>(content.size());
    entry.stored_size = static_cast<uint32_t>(bytes.size());
    entry.opaque_a = QboxEntryDigest(entry.name, content);
    entry.opaque_b = QboxChecksum(bytes);
    pacemeter::AppendArchiveEntry(archive, entry);
    offset += entry.stored_size;
  }
  for (size_t i = 0; i < inputs.size(); ++i) {
    archive += stored[i].empty() ? inputs[i].content : stored[i];
  }
  return archive;
}

QboxIndex ReadQboxIndex(std::string_view archive) {
  // An archive too short for its header cannot be qbox's either.
  const std::string_view magic =
      archive.size() >= kArchiveHeaderSize ? archive.substr(0, 4) : std::string_view();
  QboxIntegrity integrity = QboxIntegrity::kNone;
  if (magic == std::string_view(kQboxMagic, 4))
    integrity = QboxIntegrity::kNameAndContent;
  else if (magic == std::string_view(kQboxMagicContentOnly, 4))
    integrity = QboxIntegrity::kContentOnly;
  return {pacemeter::ParseArchive(archive), integrity};
}

bool ReadQboxContent(std::string_view archive,
                     const ArchiveEntry& entry,
                     std::string& content,
                     std::string& error) {
  if (entry.stored_size > entry.size) {
    error = "stored size " + std::to_string(entry.stored_size) + " exceeds size " +
            std::to_string(entry.size);
    return false;
  }
  if (entry.offset > kArchiveMaxOffset ||
      (entry.stored_size > 0 && uint64_t{entry.offset} + entry.stored_size > archive.size())) {
    error = "stored bytes (" + std::to_string(entry.stored_size) + " at offset " +
            std::to_string(entry.offset) + ") lie outside the archive";
    return false;
  }
  const std::string_view stored =
      entry.stored_size == 0 ? std::string_view() : archive.substr(entry.offset, entry.stored_size);
  if (!entry.compressed()) {
    content.assign(stored);
    return true;
  }
  if (entry.size > pacemeter::kArchiveMaxDecompressedSize) {
    error = "would decompress to " + std::to_string(entry.size) + " bytes, more than the " +
            std::to_string(pacemeter::kArchiveMaxDecompressedSize) + " bytes an asset may hold";
    return false;
  }
  return DecompressCapped(stored, entry.size, content, error);
}

bool VerifyQboxEntry(std::string_view archive,
                     const ArchiveEntry& entry,
                     QboxIntegrity integrity,
                     std::string& content,
                     std::string& error) {
  if (!ReadQboxContent(archive, entry, content, error))
    return false;
  if (integrity == QboxIntegrity::kNone)
    return true;
  const std::string_view stored =
      entry.stored_size == 0 ? std::string_view() : archive.substr(entry.offset, entry.stored_size);
  if (QboxChecksum(stored) != entry.opaque_b) {
    error = "checksum of the stored bytes does not match";
    return false;
  }
  if (integrity == QboxIntegrity::kContentOnly) {
    if (QboxContentDigest(content) != entry.opaque_a) {
      error = "digest of the content does not match";
      return false;
    }
  } else if (QboxEntryDigest(entry.name, content) != entry.opaque_a) {
    error = "digest of the name and content does not match";
    return false;
  }
  return true;
}
