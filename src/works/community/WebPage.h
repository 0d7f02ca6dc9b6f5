#pragma once
// How the community opens its web pages: a page on the web (an address with
// "http" in any letter case) in the web-page window, with the parameter.

#include <memory>

#include "ui/WObject.h"
#include "ui/WebUrlParam.h"

namespace Client::Works {

void OpenWebPage(WObject& opener, const std::shared_ptr<WebUrlParam>& page);

// The window settings of a page (portrait, the bar, the home music when it
// closes, the close callback), set where the page parameter carries them.
template <class Page>
void SetPageLook(Page& page, bool portrait, bool navigationBar) {
  if constexpr (requires { page.isProtrait = portrait; page.isNeedNav = navigationBar; }) {
    page.isProtrait = portrait;
    page.isNeedNav = navigationBar;
  }
}
template <class Page>
void SetHomeMusicOnExit(Page& page) {
  if constexpr (requires { page.isExitNeedPlayAudio = true; }) page.isExitNeedPlayAudio = true;
}
template <class Page, class Action>
void SetCloseCallBack(Page& page, Action action) {
  if constexpr (requires { page.CloseCallBack = action; }) page.CloseCallBack = action;
}

}  // namespace Client::Works
