#pragma once
// A sharing kit for tests: it records every share (with the mini-program
// parameters in force when it was made) and every menu, answers the installed
// checks from a table (nothing installed at first), and lets the test raise a
// kit answer for a request.

#include <map>
#include <vector>

#include "engine/kits/ShareKit.h"

namespace engine {

class FakeShareKit final : public IShareKit {
 public:
  struct Share {
    int reqID = 0;
    SharePlatformType platform{};
    ShareKitContent content;
    ShareMiniProgram miniProgram;  // the parameters in force at the share
  };
  struct Menu {
    int reqID = 0;
    std::vector<SharePlatformType> platforms;
    ShareKitContent content;
    Vec2 popoverPoint;
  };

  void ShareContent(int reqID, SharePlatformType platform, const ShareKitContent& content) override;
  void ShowPlatformList(int reqID, const std::vector<SharePlatformType>& platforms, const ShareKitContent& content,
                        Vec2 popoverPoint) override;
  bool IsClientValid(SharePlatformType platform) override;
  void SetMiniProgram(const ShareMiniProgram& miniProgram) override { miniProgram_ = miniProgram; }

  void SetInstalled(SharePlatformType platform, bool installed) { installed_[platform] = installed; }
  // The kit's answer to a request, delivered like a real kit's (next frame).
  void RaiseResult(int reqID, ShareResponseState state, SharePlatformType platform, ShareResultTable result = {});

  const std::vector<Share>& shares() const { return shares_; }
  const std::vector<Menu>& menus() const { return menus_; }
  const std::vector<SharePlatformType>& installedChecks() const { return checks_; }
  const ShareMiniProgram& miniProgram() const { return miniProgram_; }
  void Clear();

 private:
  std::vector<Share> shares_;
  std::vector<Menu> menus_;
  std::vector<SharePlatformType> checks_;
  std::map<SharePlatformType, bool> installed_;
  ShareMiniProgram miniProgram_;
};

}  // namespace engine
