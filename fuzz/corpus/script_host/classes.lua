local App = class("Fuzz.App")
function App:OnCreate() self.n = 1 end
HotFixAbsClass.ListenerEvent(App, 3, function() end)
ClientMessageDisPatcher.AddClientCallBackAction(function(m) end)
ClientMessageDisPatcher.ClearClientCallBackAction()
local o = SceneObject.Find("NativePlugins")
if o then o:SetActive(true) o:name() end
SceneManager.GetActiveSceneName()
TimerManager.Clear()
