#pragma once
// The generic loader of the XML configuration tables. A table file is a root
// element whose child elements are the rows, in file order; element names do
// not matter and every value is an attribute of its row.
//
// A concrete table (TConfig, a TSingleton) names its file and reads its columns
// in OnLoad; its constructor calls Load. A file that is missing, empty or not
// well-formed, a duplicate id or a value that fails the load throws
// ConfigLoadError (logged first): the singleton is not made, and the next use
// tries again.

#include <memory>
#include <string>

#include "base/LogManager.h"
#include "config/ConfigAttributeReader.h"
#include "config/ConfigTable.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "core/utils/TSingleton.h"

namespace Client {

// The base of the rows of the generic tables.
class BaseConfigData {
 public:
  virtual ~BaseConfigData() = default;
  int id = 0;
};

template <class TConfig, class TItem>
class BaseConfig : public TSingleton<TConfig> {
 public:
  virtual ~BaseConfig() = default;

  virtual std::string m_ConfigPath() const {
    return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), m_ConfigName());
  }
  virtual std::string m_ConfigName() const = 0;
  // The row with that id, or null.
  virtual const TItem* GetData(int id) const { return m_Table.Find(id); }

  const ConfigTable<TItem>& table() const { return m_Table; }

 protected:
  BaseConfig() = default;

  virtual void OnLoad(TItem& data, const XmlElement& node) = 0;

  void Load(const std::string& pathConfig) {
    ConfigAttributeReader reader(pathConfig);
    m_Reader = &reader;
    struct Reset {
      const ConfigAttributeReader*& r;
      ~Reset() { r = nullptr; }
    } reset{m_Reader};

    std::string error;
    std::unique_ptr<XmlDocument> doc = XmlDocument::ReadFile(pathConfig, error);
    if (!doc && error.empty()) Fail(pathConfig + ": the table file is missing or empty");
    if (!doc) Fail(pathConfig + ": not well-formed XML: " + error);
    m_Table.reserve(m_Table.size() + doc->root().CountChildren());
    int row = 0;
    for (const XmlElement node : doc->root().children()) {
      reader.set_row(++row);
      auto item = std::make_unique<TItem>();
      Parse(node, "id", item->id);
      OnLoad(*item, node);
      int id = item->id;
      if (!m_Table.Add(id, std::move(item))) Fail(reader.Where() + ": duplicate id " + std::to_string(id));
    }
  }

  // The attribute readers of the row being loaded (see ConfigAttributeReader).
  template <class Field>
  void Parse(const XmlElement& node, std::string_view key, Field& value) const {
    if (m_Reader) {
      m_Reader->Parse(node, key, value);
    } else {
      ConfigAttributeReader(m_ConfigName()).Parse(node, key, value);
    }
  }

  [[noreturn]] static void Fail(const std::string& message) {
    LogManager::LogError(message);
    throw ConfigLoadError(message);
  }

  ConfigTable<TItem> m_Table;

 private:
  const ConfigAttributeReader* m_Reader = nullptr;
};

}  // namespace Client
