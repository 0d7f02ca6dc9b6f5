#include "config/MaptipConfig.h"

namespace Client {

void MaptipConfig::OnLoad(MapTipData& data, const XmlElement& node) {
  Parse(node, "section", data.section);
  Parse(node, "level", data.level);
  Parse(node, "before", data.before);
  Parse(node, "next", data.next);
  Parse(node, "playerIcon", data.playerIcon);
  Parse(node, "text", data.text);
}

// Scans in table order; the table keeps ownership of the returned row.
const MapTipData* MaptipConfig::GetDataBySectionAndLevel(int section, int level) const {
  for (const auto& row : m_Table)
    if (row->section == section && row->level == level && row->before < 0) return row.get();
  return nullptr;
}

}  // namespace Client
