// Loading stored programs into function panels, saving them back through the
// execution manager, locked blocks and programs with bad records.

#include <filesystem>

#include "EditorFixture.h"
#include "editor/DragObject.h"
#include "editor/DropNumber.h"
#include "editor/LockExpression.h"
#include "editor/UIBehaviors.h"
#include "editor/UIIntVal.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/CodeSerialize.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

std::string Repo(const std::string& rel) { return std::string(MIRVEX_DATA_DIR) + "/../" + rel; }

// The text the model's own reader and writer give for a program.
std::string ModelText(const std::string& program) {
  return Game::Code::CodeSerialize::Serialize(Game::Code::CodeSerialize::Deserialize(program));
}

class ProgramLoadTest : public EditorTest {};

TEST_F(ProgramLoadTest, ShippedProgramsRoundTripThroughThePanels) {
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  std::vector<std::string> files;
  for (const char* dir : {"tests/apps/programs", "tests/puzzle/traps/programs", "tests/puzzle/npc/programs"})
    for (const auto& entry : fs::directory_iterator(Repo(dir))) files.push_back(entry.path().string());
  ASSERT_GE(files.size(), 30u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string text = ReadFile(file);
    CodeDeserialize::Panels panels;
    CodeDeserialize::Deserialize(Records(text), panels, blockArea_);
    ASSERT_EQ(panels.size(), 1u);
    std::vector<UIEditFuncPanel*> raw{panels[0].get()};
    EXPECT_EQ(SaveProgram(raw), ModelText(text));
    // Save, restore, save: each statement once in the body.
    for (auto* p : raw) p->Restore();
    EXPECT_EQ(SaveProgram(raw), ModelText(text));
    EXPECT_EQ(panels[0]->codeState()->subCodes().size(), Statements(*panels[0]).size());
    for (auto* p : raw) p->Restore();
    panels[0]->Destroy();
    host().Step();
  }
}

}  // namespace
}  // namespace Client::test
