#include "config/CmdTypeConfig.h"

namespace Client {

void CmdTypeConfig::OnLoad(CmdTypeData& data, const XmlElement& node) {
  Parse(node, "type", data.type);
  Parse(node, "order", data.order);
  Parse(node, "typeName", data.typeName);
  Parse(node, "havePoint", data.havePoint);
  Parse(node, "pointColor", data.pointColor);
  Parse(node, "lockBgColor", data.lockBgColor);
  Parse(node, "serializeFullName", data.serializeFullName);
  // The row object lives on in the table (a duplicate id fails the whole load).
  m_List.push_back(&data);
}

const CmdTypeData* CmdTypeConfig::GetDataByType(int type) const {
  for (const CmdTypeData* row : m_List)
    if (row->type == type) return row;
  return nullptr;
}

}  // namespace Client
