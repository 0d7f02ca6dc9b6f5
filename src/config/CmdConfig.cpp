/*
 * Reads the columns of each command row, whose id BaseConfig::Load has already read, and filters
 * rows by category as pointers that m_Table still owns.
 */
#include "config/CmdConfig.h"

namespace Client {

void CmdConfig::OnLoad(CmdData& data, const XmlElement& node) {
  Parse(node, "type", data.type);
  Parse(node, "viewPath", data.viewPath);
  Parse(node, "cmdPath", data.cmdPath);
  Parse(node, "playerFilter", data.playerFilter);
}

std::vector<const CmdData*> CmdConfig::GetDatasByType(int type) const {
  std::vector<const CmdData*> out;
  for (const auto& row : m_Table)
    if (type == 0 || row->type == type) out.push_back(row.get());
  return out;
}

}  // namespace Client
