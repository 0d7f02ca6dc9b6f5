#include "config/StoryAnimConfig.h"

namespace Client {

void StoryAnimConfig::OnLoad(StoryAnimData& data, const XmlElement& node) {
  Parse(node, "section", data.section);
  Parse(node, "level", data.level);
  Parse(node, "type", data.type);
  Parse(node, "duration", data.duration);
  Parse(node, "before", data.before);
  Parse(node, "next", data.next);
  Parse(node, "audio", data.audio);
  Parse(node, "path", data.path);
}

// A level without rows gives an empty vector; the table still owns the rows pointed to.
std::vector<const StoryAnimData*> StoryAnimConfig::GetDataBySectionAndLevel(int section, int level) const {
  std::vector<const StoryAnimData*> out;
  for (const auto& row : m_Table)
    if (row->section == section && row->level == level) out.push_back(row.get());
  return out;
}

// With several matching heads, the first in table order wins.
const StoryAnimData* StoryAnimConfig::GetDataBySectionAndLevel(int section, int level, int type) const {
  for (const auto& row : m_Table)
    if (row->section == section && row->level == level && row->type == type && row->before < 0) return row.get();
  return nullptr;
}

}  // namespace Client
