/*
 * Reads the columns of each sound row and picks out the map background tracks as pointers to rows
 * that m_Table still owns.
 */
#include "config/AudioConfig.h"

#include <algorithm>

namespace Client {

void AudioConfig::OnLoad(AudioData& data, const XmlElement& node) {
  Parse(node, "enum", data.enumName);
  Parse(node, "type", data.type);
  Parse(node, "loop", data.loop);
  Parse(node, "delay", data.delay);
  Parse(node, "stopSame", data.stopSame);
  Parse(node, "path", data.path);
}

std::vector<const AudioData*> AudioConfig::GetMapAudios() const {
  std::vector<const AudioData*> out;
  for (const auto& row : m_Table)
    if (row->type == 2 && row->id <= 10999) out.push_back(row.get());
  // The table keeps file order, so rows 10002, 10001 are returned as 10001, 10002.
  std::stable_sort(out.begin(), out.end(), [](const AudioData* a, const AudioData* b) { return a->id < b->id; });
  return out;
}

}  // namespace Client
