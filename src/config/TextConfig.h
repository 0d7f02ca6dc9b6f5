#pragma once
// The text and dialog tables ("Config/textinfo.xml", "Config/dialog.xml"),
// read once and looked up by id or by the row's enumeration name. Lookups
// never fail: "" for texts, -1 for dialog ids, null for dialog rows.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/TextType.h"
#include "core/utils/TSingleton.h"
#include "core/utils/TextForm.h"

namespace Client {

class TextConfig : public TSingleton<TextConfig> {
 public:
  class ConfigEnumBase {
   public:
    int id = 0;
    std::string enumType;
    int GetId() const { return id; }
  };
  class TextInfo : public ConfigEnumBase {
   public:
    std::string str;  // unescaped
  };
  class Dialog : public ConfigEnumBase {
   public:
    int buttonType = 0;  // DIALOG_BOTTON_TYPE bits: CONFIRM 1, CANCEL 2, CLOSE 4
    std::string title;
    std::string content;  // unescaped
    std::string confirm;
    std::string cancel;
    int clicktoback = 0;
  };
  using Params = std::vector<TextArg>;

  static std::string textinfoPath();
  static std::string dialogPath();

  // Once per run (later calls do nothing, also after a failed first one).
  // A row without its required values, a repeated name or id, or a missing or
  // malformed file stops that file's reading with ConfigLoadError; the rows
  // read before stay usable.
  static void Init();

  static std::string GetString(int id);
  static std::string GetString(int id, const Params& param);
  static std::string GetString(std::string_view key);
  static std::string GetString(std::string_view key, const Params& param);
  static std::string GetString(TEXT_TYPE textInfo);
  static std::string GetString(TEXT_TYPE textInfo, const Params& param);
  // GetString(key, {args...}) with each argument's text form.
  template <class Key, class... Args>
  static std::string Format(const Key& key, const Args&... args) {
    return GetString(key, Params{ToTextArg(args)...});
  }

  static int GetDialogId(std::string_view key);
  static int GetDialogId(DIALOG_TYPE dialogType);
  static const Dialog* GetDialog(int id);
  static const Dialog* GetDialog(std::string_view key);
  static const Dialog* GetDialog(DIALOG_TYPE dialogType);

  // "#$" -> "<", "$#" -> ">", ' ' -> no-break space, backslash + 'n' -> line break.
  static std::string GetTargetStr(std::string_view str);

  // Reads one file into the tables (the loaders behind Init; also for tools).
  void LoadTextInfo(const std::string& path);
  void LoadDialog(const std::string& path);

  bool isload() const { return m_isload; }

  // A separate instance read from the two files (tools and measurements); the
  // lookups above always use the singleton.
  static std::unique_ptr<TextConfig> LoadFrom(const std::string& textPath, const std::string& dialogPath);
  size_t textCount() const { return m_TextInfoTable.size(); }
  size_t dialogCount() const { return m_DialogTable.size(); }

 private:
  friend class TSingleton<TextConfig>;
  TextConfig() = default;

  std::map<std::string, int, std::less<>> m_TextInfoIndex;
  std::map<int, TextInfo> m_TextInfoTable;
  std::map<std::string, int, std::less<>> m_DialogIndex;
  std::map<int, Dialog> m_DialogTable;
  bool m_isload = false;
};

}  // namespace Client
