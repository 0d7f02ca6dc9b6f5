// The work release window against the peer: what an opening fetches and
// shows, what a release sends with and without a new cover, a road per press,
// what an opening keeps from the one before, and the callbacks of going back.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/RegisterTypes.h"
#include "support/FakeAndroidApp.h"
#include "works/DIYWorkReleaseSettingPanel.h"
#include "WorksFixture.h"

namespace Client::test {
namespace {

using namespace Works;

// Each window test plants work rows, opens the window through the UI manager and acts mainly by
// taps on transform paths. It then compares the peer's request journal and work row, the window's
// state and the callback counts. Picking and uploading have no phone behind them, so the tests
// send the messages that finish them, while faults added to the peer make a chosen request fail or
// come late. A window opened again is the same one as before, so within a test the order of
// openings matters, and request counts add up over all of them.
constexpr const char* kGetHomework = "/api3/homework/getHomework";
constexpr const char* kUpdateWork = "/api3/homework/updateWork";
constexpr const char* kUpToken = "/api/user/getQiniuUpToken";
constexpr const char* kItem = "Animation/Scroll View/Viewport/Content/ItemPanel/";

// The callbacks made by Setting hold a reference to this struct, so it has to outlive every call
// the window may still make to them.
struct Calls {
  int release = 0;
  int close = 0;
};

class ReleaseWindowTest : public WorksFixture {
 protected:
  void SetUp() override {
    WorksFixture::SetUp();
    Bridges::RegisterTypes();
    app_ = std::make_unique<FakeAndroidApp>(host().java());
  }
  void TearDown() override {
    app_.reset();
    WorksFixture::TearDown();
  }

  // A finished, unpublished work of the logged-in child.
  int64_t AddWork(const std::string& name, const std::string& brief, const std::string& image, int64_t category,
                  int64_t keyboard) {
    // show_state starts at 0, so a 1 read later shows that the release reached the peer.
    peer().db().Query(
        "INSERT INTO work(account_id, name, works_brief, image, works_category, keyboard_type, status, show_state)"
        " VALUES(?, ?, ?, ?, ?, ?, 1, 0)",
        {AccountId(), name, brief, image, category, keyboard});
    // The row just inserted has the highest id, which gives the new work's id without knowing it
    // beforehand.
    auto rows = peer().db().Query("SELECT max(id) AS id FROM work");
    return std::get<int64_t>(rows[0]["id"]);
  }

  // The work id is passed as text, which lets a test hand in "12ab" or an empty string as well as
  // a real id.
  std::shared_ptr<WorkReleaseSetting> Setting(const std::string& workId, Calls& calls) {
    auto s = std::make_shared<WorkReleaseSetting>();
    s->WorkId = workId;
    s->WorksType = "2";
    s->ReleaseCallBack = [&calls] { ++calls.release; };
    s->CloseCallBack = [&calls] { ++calls.close; };
    return s;
  }
  // Settling before the return means the fetched record is already in the form. A test that wants
  // to see the form before its record must call ShowWindow itself. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  DIYWorkReleaseSettingPanel* Open(std::any param) {
    auto* w = UIManager::ShowWindow<DIYWorkReleaseSettingPanel>(DIYWorkReleaseSettingPanel::kPath, std::move(param));
    EXPECT_NE(w, nullptr);
    host().Step(2);
    EXPECT_TRUE(Settle());
    return w;
  }
  DIYWorkReleaseSettingPanel* OpenWork(int64_t id, Calls& calls) {
    return Open(Setting(std::to_string(id), calls));
  }

  engine::Transform* At(DIYWorkReleaseSettingPanel* w, const std::string& path) {
    // rfind from position 0 matches only at the very start: "Animation/closeBtn" is used as it is,
    // while "CancelBtn" gets the item root put in front.
    return w->transform().Find(path.rfind("Animation/", 0) == 0 ? path : kItem + path);
  }
  template <class T>
  T* Get(DIYWorkReleaseSettingPanel* w, const std::string& path) {
    engine::Transform* t = At(w, path);
    return t ? t->sceneObject().GetComponent<T>() : nullptr;
  }
  // False covers an object switched off, one under a switched-off parent and a path that does not
  // exist, so a mistyped path also passes an EXPECT_FALSE.
  bool Shown(DIYWorkReleaseSettingPanel* w, const std::string& path) {
    engine::Transform* t = At(w, path);
    return t && t->sceneObject().activeInHierarchy();
  }
  std::string Placeholder(DIYWorkReleaseSettingPanel* w, const std::string& field) {
    auto* t = Get<engine::Text>(w, field + "/Placeholder");
    return t ? t->text() : "<none>";
  }
  bool IsOn(DIYWorkReleaseSettingPanel* w, const std::string& toggle) {
    auto* t = Get<engine::Toggle>(w, toggle);
    return t && t->isOn();
  }
  // Taps the control at the path (under the item root unless it starts with "Animation/").
  void TapOn(DIYWorkReleaseSettingPanel* w, const std::string& path) {
    engine::Transform* t = At(w, path);
    ASSERT_NE(t, nullptr) << path;
    std::string full;
    // Tap wants the path from the scene's root, so each parent's name is put in front while
    // climbing: "closeBtn", then "Animation/closeBtn", and so on up.
    for (engine::Transform* p = t; p; p = p->parent()) full = p->sceneObject().name() + (full.empty() ? "" : "/" + full);
    ASSERT_TRUE(host().Tap(full)) << full;
  }
  // The child picks a picture of that size; the fake album answers with it.
  void Pick(DIYWorkReleaseSettingPanel* w, const std::string& control, int width, int height) {
    engine::Texture2D picture(width, height, engine::Color(0.9f, 0.3f, 0.1f, 1));
    // Each pick overwrites the same file, so a second pick shows its own size only if the window
    // reads the file again.
    const std::string path = ::testing::TempDir() + "/release_cover.png";
    auto png = picture.EncodeToPNG();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    // The tap comes first because it starts the pick that the message below then answers.
    TapOn(w, control);
    host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "PickImageFinished",
                       R"({"image-path":")" + path + R"(","finish-reason":"pick-image-selected"})");
    host().Step(4);  // the picture file is loaded in a later frame
  }
  std::vector<engine::FakeJava::Invocation> Uploads() { return app_->CallsOf("UpLoadImage"); }
  // "True" lets the release go on and "False" ends it. Settling afterwards also finishes the
  // update request that a "True" sets off.
  void AnswerUpload(const char* text) {
    host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "UpLoadImageFinished", text);
    host().Step(2);
    ASSERT_TRUE(Settle());
  }

  std::unique_ptr<FakeAndroidApp> app_;
};

TEST_F(ReleaseWindowTest, FetchesOnlyForAReleaseSettingWithANumericWorkId) {
  const int64_t id = AddWork("火箭", "飞向月球", "", 3, 2);
  Calls calls;
  struct Case {
    const char* what;
    std::any param;
  };
  // The second case holds the right id but as a plain string, so only its type is wrong. These
  // four run before the good opening, while the fetch count must still be 0.
  std::vector<Case> nothing = {{"no parameter", std::any()},
                               {"another type", std::any(std::string(std::to_string(id)))},
                               {"an id that is not a number", std::any(Setting("12ab", calls))},
                               {"an empty id", std::any(Setting("", calls))}};
  for (auto& c : nothing) {
    DIYWorkReleaseSettingPanel* w = Open(c.param);
    EXPECT_EQ(Sent(kGetHomework), 0u) << c.what;
    EXPECT_EQ(Placeholder(w, "NameInputField"), "给作品起个名字吧") << c.what;
    EXPECT_EQ(w->currentData(), nullptr) << c.what;
    // The release is called and given frames to run, so a request sent without a record would have
    // time to show up in the count.
    w->OnReleaseBtnClick();
    host().Step(3);
    EXPECT_EQ(Sent(kUpdateWork), 0u) << c.what << ": nothing to release without the record";
    w->ToBack();
    host().Step(2);
  }

  DIYWorkReleaseSettingPanel* w = OpenWork(id, calls);
  ASSERT_EQ(Sent(kGetHomework), 1u);
  EXPECT_EQ(Field(peer().journal().For(kGetHomework)[0], "workId"), std::to_string(id));
  ASSERT_NE(w->currentData(), nullptr);
  EXPECT_EQ(Placeholder(w, "NameInputField"), "火箭");
  EXPECT_EQ(Placeholder(w, "DesInputField (1)"), "飞向月球");
  // The record's name goes into the placeholder, so the text stays empty until the child types,
  // and a release can tell an untouched name from a new one.
  EXPECT_EQ(Get<engine::InputField>(w, "NameInputField")->text(), "") << "the field's own text is untouched";
  EXPECT_TRUE(IsOn(w, "ToggleGroupType/3"));
  EXPECT_TRUE(IsOn(w, "ToggleGroupKeyboard/2"));
  // The mask follows the chosen keyboard: the work was planted with 2, so 2 shows its mask and 0
  // does not.
  EXPECT_TRUE(Shown(w, "ToggleGroupKeyboard/2/mask"));
  EXPECT_FALSE(Shown(w, "ToggleGroupKeyboard/0/mask"));
  // Nothing has been picked yet, so the hint for picking again and the preview are hidden and the
  // add button is offered.
  EXPECT_FALSE(Shown(w, "Text (7)"));
  EXPECT_FALSE(Shown(w, "Img/RawImage"));
  EXPECT_TRUE(Shown(w, "Img/addButtonEx"));
}

// One window through the cases in order: the kinds without a toggle on are
// those of the previous release from this window (0 at first).
TEST_F(ReleaseWindowTest, UntouchedFieldsSendEmptyTextsAndNoCover) {
  struct Case {
    const char* what;
    int64_t category, keyboard;
    std::string typedName, typedBrief;
    std::vector<const char*> taps;  // toggles the child taps
    // The names ending in an underscore are the values expected in the request; category and
    // keyboard above are those planted in the work.
    std::string name, brief, category_, keyboard_;
  };
  // The order matters. Kinds of -1 switch nothing, so the first case sends 0 and 0. The second
  // switches 4 and 1 on and sends them. In the third those toggles are still on, the taps switch
  // them off, and the remembered 4 and 1 are sent. In the fourth the taps choose 5 and 0,
  // overriding the planted keyboard 1.
  std::vector<Case> cases = {
      {"nothing touched, kinds unset, a new window", -1, -1, "", "", {}, "", "", "0", "0"},
      {"nothing touched, kinds set", 4, 1, "", "", {}, "", "", "4", "1"},
      {"the kinds' toggles switched off: the previous release's", -1, -1, "", "",
       {"ToggleGroupType/4", "ToggleGroupKeyboard/1"}, "", "", "4", "1"},
      {"all typed and chosen", -1, 1, "新名字", "新介绍", {"ToggleGroupType/5", "ToggleGroupKeyboard/0"}, "新名字",
       "新介绍", "5", "0"},
  };
  for (auto& c : cases) {
    const int64_t id = AddWork("星星", "会发光", "https://cdn.example/star.jpg", c.category, c.keyboard);
    Calls calls;
    DIYWorkReleaseSettingPanel* w = OpenWork(id, calls);
    ASSERT_NE(w->currentData(), nullptr) << c.what;
    EXPECT_EQ(Placeholder(w, "NameInputField"), "星星") << c.what;
    EXPECT_EQ(Placeholder(w, "DesInputField (1)"), "会发光") << c.what;
    if (!c.typedName.empty()) Get<engine::InputField>(w, "NameInputField")->set_text(c.typedName);
    if (!c.typedBrief.empty()) Get<engine::InputField>(w, "DesInputField (1)")->set_text(c.typedBrief);
    for (const char* toggle : c.taps) TapOn(w, toggle);
    // The journal keeps the requests of earlier cases, so each case waits for one more than it
    // found.
    const size_t before = Sent(kUpdateWork);
    TapOn(w, "ReleaseBtn");
    ASSERT_TRUE(PumpUntil([&] { return Sent(kUpdateWork) == before + 1; })) << c.what;
    ASSERT_TRUE(Settle());
    const peer::ApiRequest sent = peer().journal().For(kUpdateWork).back();
    EXPECT_EQ(Field(sent, "workId"), std::to_string(id)) << c.what;
    EXPECT_EQ(Field(sent, "workName"), c.name) << c.what << ": the placeholder is not sent";
    EXPECT_EQ(Field(sent, "worksBrief"), c.brief) << c.what;
    EXPECT_EQ(Field(sent, "worksImage"), "") << c.what << ": no new cover";
    EXPECT_EQ(Field(sent, "operationBrief"), "") << c.what;
    EXPECT_EQ(Field(sent, "comment"), "") << c.what;
    EXPECT_EQ(Field(sent, "showState"), "1") << c.what;
    EXPECT_EQ(Field(sent, "worksCategory"), c.category_) << c.what;
    EXPECT_EQ(Field(sent, "keyboardType"), c.keyboard_) << c.what;
    EXPECT_EQ(Sent(kUpToken), 0u) << c.what << ": no new cover, no upload";
    EXPECT_EQ(LastToast(), "发布成功") << c.what;
    // A release goes back by its own road: it calls the release callback once and leaves the close
    // callback alone.
    EXPECT_EQ(calls.release, 1) << c.what;
    EXPECT_EQ(calls.close, 0) << c.what;
    EXPECT_FALSE(w->sceneObject().activeSelf()) << c.what;
    EXPECT_EQ(Get<engine::InputField>(w, "NameInputField")->text(), "") << c.what << ": hiding empties the fields";
    // The peer keeps what came empty: nothing of the work is lost.
    auto row = peer().db().Query("SELECT show_state, name, works_brief, image FROM work WHERE id = ?", {id});
    EXPECT_EQ(std::get<int64_t>(row[0]["show_state"]), 1) << c.what;
    EXPECT_EQ(peer::Database::Text(row[0]["name"]), c.name.empty() ? "星星" : c.name) << c.what;
    EXPECT_EQ(peer::Database::Text(row[0]["works_brief"]), c.brief.empty() ? "会发光" : c.brief) << c.what;
    EXPECT_EQ(peer::Database::Text(row[0]["image"]), "https://cdn.example/star.jpg") << c.what;
  }
}

TEST_F(ReleaseWindowTest, ANewCoverIsUploadedUnderAWorkKeyAndARefusalKeepsIt) {
  const int64_t id = AddWork("小船", "", "https://cdn.example/old.jpg", -1, -1);
  Calls calls;
  DIYWorkReleaseSettingPanel* w = OpenWork(id, calls);
  Pick(w, "Img/addButtonEx", 64, 48);
  ASSERT_TRUE(w->imageData());
  EXPECT_FALSE(Shown(w, "Img/addButtonEx"));
  // Once a cover is picked, one hint gives way to the other, and "Text (7)" becomes the control
  // for picking again.
  EXPECT_FALSE(Shown(w, "Text (6)"));
  EXPECT_TRUE(Shown(w, "Text (7)"));
  ASSERT_TRUE(Shown(w, "Img/RawImage"));
  EXPECT_NE(Get<engine::Image>(w, "Img/RawImage")->sprite(), nullptr);
  // A second pick, from the hint, replaces the first.
  Pick(w, "Text (7)", 80, 60);
  engine::Texture2D jpeg;
  // Decoding the bytes gives the size that would be uploaded. 80 by 60 rather than 64 by 48 shows
  // both that the second pick won and that it kept its size.
  ASSERT_TRUE(jpeg.LoadImage(*w->imageData()));
  EXPECT_EQ(jpeg.width(), 80) << "neither resized nor cropped";
  EXPECT_EQ(jpeg.height(), 60);
  ASSERT_GE(w->imageData()->size(), 2u);
  // A JPEG begins with the bytes FF D8. The picked file was a PNG, so the window has encoded the
  // picture anew. The size check above keeps the two reads within the data.
  EXPECT_EQ((*w->imageData())[0], 0xFF);
  EXPECT_EQ((*w->imageData())[1], 0xD8) << "a JPEG";

  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(PumpUntil([&] { return Uploads().size() == 1; })) << host().log().Dump();
  EXPECT_EQ(Sent(kUpToken), 1u);
  // The first number is the time in seconds and the second must be this work's id; the third only
  // has to be digits.
  const std::regex keyShape("work_(\\d+)_" + std::to_string(id) + "_(\\d+)\\.jpg");
  const std::string first = engine::JavaValueText(Uploads()[0].args.at(1));
  EXPECT_TRUE(std::regex_match(first, keyShape)) << first;
  // The upload's arguments are the picture bytes, the key and the token, in that order.
  EXPECT_EQ(std::get<engine::JavaBytes>(Uploads()[0].args.at(0)), *w->imageData());
  EXPECT_FALSE(engine::JavaValueText(Uploads()[0].args.at(2)).empty()) << "the token from the peer";

  AnswerUpload("False");
  EXPECT_EQ(Sent(kUpdateWork), 0u) << "a refused upload ends the release";
  EXPECT_TRUE(w->sceneObject().activeSelf());
  EXPECT_TRUE(w->imageData()) << "the picked cover stays";

  // The key holds whole seconds, so the clock is moved on before the second press; two presses
  // within one second would share that part.
  host().WarpWallClock(2000);
  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(PumpUntil([&] { return Uploads().size() == 2; }));
  const std::string second = engine::JavaValueText(Uploads()[1].args.at(1));
  EXPECT_TRUE(std::regex_match(second, keyShape)) << second;
  EXPECT_NE(second, first) << "a new key";
  AnswerUpload("True");
  ASSERT_TRUE(PumpUntil([&] { return Sent(kUpdateWork) == 1; }));
  ASSERT_TRUE(Settle());
  const peer::ApiRequest sent = peer().journal().For(kUpdateWork)[0];
  // The cover's address is the peer's upload domain, or its own files folder if none is set, then
  // a slash and the key. It must be the second key, since the first upload was refused.
  const std::string domain = peer().db().Setting("upload.domain").value_or(peer().root() + "/files/head");
  EXPECT_EQ(Field(sent, "worksImage"), domain + "/" + second);
  EXPECT_EQ(Field(sent, "workName"), "");
  auto row = peer().db().Query("SELECT name, image FROM work WHERE id = ?", {id});
  EXPECT_EQ(peer::Database::Text(row[0]["name"]), "小船");
  EXPECT_EQ(peer::Database::Text(row[0]["image"]), domain + "/" + second);
  EXPECT_EQ(calls.release, 1);
  EXPECT_EQ(calls.close, 0);
  EXPECT_FALSE(w->imageData()) << "going back after the release drops the picture";
}

TEST_F(ReleaseWindowTest, EachPressStartsARoadOfItsOwn) {
  const int64_t id = AddWork("风车", "转呀转", "", -1, -1);
  Calls calls;
  DIYWorkReleaseSettingPanel* w = OpenWork(id, calls);
  // A refused update leaves the window open; the next press sends again.
  peer().faults().Add({kUpdateWork, "status", "500", 1});
  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(peer().faults().FiredCount("status"), 1);
  // A request that the fault refuses is counted too, so the update that succeeds at the end of
  // this test is number 2.
  EXPECT_EQ(Sent(kUpdateWork), 1u);
  EXPECT_TRUE(w->sceneObject().activeSelf()) << "the window stays for another try";
  EXPECT_EQ(calls.release, 0);

  // A failed token request ends its road: nothing is uploaded and the window stays.
  Pick(w, "Img/addButtonEx", 16, 16);
  // With a cover picked, the release asks for a token before anything else. The fault fires once,
  // so the next press gets its token.
  peer().faults().Add({kUpToken, "status", "500", 1});
  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kUpToken), 1u);
  EXPECT_TRUE(Uploads().empty());
  EXPECT_TRUE(w->sceneObject().activeSelf());

  // A second press while the first cover upload is on its way starts a second road, with a new key.
  TapOn(w, "ReleaseBtn");
  // The first upload must have started, and is left unanswered, before the second press; otherwise
  // the two roads would not overlap.
  ASSERT_TRUE(PumpUntil([&] { return Uploads().size() == 1; })) << host().log().Dump();
  host().WarpWallClock(2000);
  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(PumpUntil([&] { return Uploads().size() == 2; })) << host().log().Dump();
  // One token request failed above, and each of the two roads made its own: three in all.
  EXPECT_EQ(Sent(kUpToken), 3u);
  const std::string first = engine::JavaValueText(Uploads()[0].args.at(1));
  const std::string second = engine::JavaValueText(Uploads()[1].args.at(1));
  EXPECT_NE(first, second);
  // Two uploads are open but only one answer is sent, so one update follows and the release
  // callback runs once.
  AnswerUpload("True");
  ASSERT_TRUE(PumpUntil([&] { return Sent(kUpdateWork) == 2; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(calls.release, 1);
  EXPECT_FALSE(w->sceneObject().activeSelf());
}

TEST_F(ReleaseWindowTest, AnOpeningKeepsWhatItsRecordLeavesOutAndWaitsForIt) {
  const int64_t first = AddWork("第一个", "一号", "", 2, 1);
  // An empty name and brief and kinds of -1 give the form nothing to put in, so whatever it shows
  // afterwards was left by the first work.
  const int64_t second = AddWork("", "", "", -1, -1);
  Calls calls;
  DIYWorkReleaseSettingPanel* w = OpenWork(first, calls);
  ASSERT_TRUE(IsOn(w, "ToggleGroupType/2"));
  TapOn(w, "Animation/closeBtn");

  // The delay holds the record back long enough to look at the form and press release before it
  // arrives.
  peer().faults().Add({kGetHomework, "delay", "400", 1});
  // Open is not used here because it settles, which would wait for the delayed record.
  w = UIManager::ShowWindow<DIYWorkReleaseSettingPanel>(DIYWorkReleaseSettingPanel::kPath,
                                                         Setting(std::to_string(second), calls));
  host().Step(2);
  EXPECT_EQ(w->currentData(), nullptr) << "the previous work's record is gone";
  EXPECT_EQ(Placeholder(w, "NameInputField"), "第一个") << "until the record comes the form shows what it showed";
  EXPECT_EQ(Placeholder(w, "DesInputField (1)"), "一号");
  EXPECT_TRUE(IsOn(w, "ToggleGroupType/2"));
  EXPECT_TRUE(IsOn(w, "ToggleGroupKeyboard/1"));
  EXPECT_TRUE(Shown(w, "ToggleGroupKeyboard/1/mask"));
  TapOn(w, "ReleaseBtn");
  host().Step(2);
  EXPECT_EQ(Sent(kUpdateWork), 0u) << "a release before this work's record sends nothing";
  ASSERT_TRUE(Settle());
  ASSERT_NE(w->currentData(), nullptr);
  EXPECT_EQ(w->currentData()->workId, second);
  EXPECT_EQ(Placeholder(w, "NameInputField"), "第一个") << "an empty name leaves the earlier placeholder";
  EXPECT_EQ(Placeholder(w, "DesInputField (1)"), "一号");
  EXPECT_TRUE(IsOn(w, "ToggleGroupType/2")) << "kinds of -1 switch nothing";
  // The early press was dropped and not kept for later: even with the record in, no update has
  // gone out.
  EXPECT_EQ(Sent(kUpdateWork), 0u);
  TapOn(w, "ReleaseBtn");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Sent(kUpdateWork), 1u);
  const peer::ApiRequest sent = peer().journal().For(kUpdateWork)[0];
  EXPECT_EQ(Field(sent, "workId"), std::to_string(second));
  // This work's own kinds are -1, yet 2 and 1 are sent, because the first work's toggles are still
  // on and a release reads the toggles.
  EXPECT_EQ(Field(sent, "worksCategory"), "2") << "the toggles still on";
  EXPECT_EQ(Field(sent, "keyboardType"), "1");
}

TEST_F(ReleaseWindowTest, CloseCancelAndTheBackKeyEachCallCloseCallBackOnce) {
  const int64_t id = AddWork("画板", "", "", -1, -1);
  struct Way {
    const char* what;
    std::function<void(DIYWorkReleaseSettingPanel*)> goBack;
  };
  std::vector<Way> ways = {
      {"close button", [this](DIYWorkReleaseSettingPanel* w) { TapOn(w, "Animation/closeBtn"); }},
      {"cancel button", [this](DIYWorkReleaseSettingPanel* w) { TapOn(w, "CancelBtn"); }},
      {"back key", [this](DIYWorkReleaseSettingPanel*) {
         // The back key has no control to tap, so the manager is told directly and the frames are
         // stepped here.
         UIManager::Singleton().OnEscPress();
         host().Step(2);
       }},
  };
  for (auto& way : ways) {
    // The counts start anew for each way, and the opening hands the window callbacks that point at
    // them.
    Calls calls;
    DIYWorkReleaseSettingPanel* w = OpenWork(id, calls);
    // After an earlier pick the add button stays hidden and the hint picks again.
    Pick(w, Shown(w, "Img/addButtonEx") ? "Img/addButtonEx" : "Text (7)", 8, 8);
    ASSERT_TRUE(w->imageData()) << way.what;
    // A half-typed name and a picked cover are left in the form, so the checks below show that
    // going back drops both.
    Get<engine::InputField>(w, "NameInputField")->set_text("半截");
    way.goBack(w);
    EXPECT_EQ(calls.close, 1) << way.what;
    EXPECT_EQ(calls.release, 0) << way.what;
    EXPECT_FALSE(w->sceneObject().activeSelf()) << way.what;
    EXPECT_FALSE(w->imageData()) << way.what;
    EXPECT_EQ(Get<engine::Image>(w, "Img/RawImage")->sprite(), nullptr) << way.what;
    EXPECT_EQ(Get<engine::InputField>(w, "NameInputField")->text(), "") << way.what;
    // Going back again must not repeat the callback: it refers to this turn's counts, which are
    // gone when the turn ends.
    w->ToBack();
    EXPECT_EQ(calls.close, 1) << way.what << ": cleared after its call";
  }
  EXPECT_EQ(Sent(kUpdateWork), 0u);
}

TEST(ReleaseKeyTest, SecondsCountFromTheStartOf2001) {
  // The argument is Unix time in milliseconds, and 978307200000 is the start of 2001 in UTC, so
  // the result is 0.
  EXPECT_EQ(DIYWorkReleaseSettingPanel::ConvertToAppleTimeStamp(978307200000), 0.0);
  // 90999 milliseconds are 90.999 seconds, cut to 90 and not rounded to 91.
  EXPECT_EQ(DIYWorkReleaseSettingPanel::ConvertToAppleTimeStamp(978307200000 + 90999), 90.0) << "the fraction dropped";
  // 1798761600 seconds less 978307200 leaves 820454400.
  EXPECT_EQ(DIYWorkReleaseSettingPanel::ConvertToAppleTimeStamp(1798761600000), 820454400.0);  // 2027-01-01
  // The seconds are a double but must be written as a whole number, with no point or exponent. The
  // work id, here 42, comes next.
  EXPECT_EQ(DIYWorkReleaseSettingPanel::UploadKey(820454400.0, 42, 7), "work_820454400_42_7.jpg");
}

}  // namespace
}  // namespace Client::test
