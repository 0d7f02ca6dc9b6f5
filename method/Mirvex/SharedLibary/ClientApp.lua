-- The package's application object, made by the client's script-host component
-- once per run. It logs the package's version and hides the launcher's canvas
-- once the scene "Start" has loaded.
local ClientApp = class("SharedLibary.ClientApp")

function ClientApp:Instantiate(obj)
  self.order = "Instantiate"
  self.creates, self.starts, self.frames, self.lateFrames = 0, 0, 0, 0
  self.host = obj.datas[1] and obj.datas[1].o
  LogUtils.Log("SharedLibary.ClientApp " .. MethodManager.GetMethodName() .. " version " ..
    LaunchVersion.GetClientVersion() .. "." .. MethodManager.GetCodeVersion())
end

function ClientApp:OnCreate()
  self.creates = self.creates + 1
  self.order = self.order .. ",OnCreate"
end

function ClientApp:OnStart()
  self.starts = self.starts + 1
  self.order = self.order .. ",OnStart"
end

function ClientApp:OnFrame()
  self.frames = self.frames + 1
  if not self.canvasHidden and SceneManager.GetActiveSceneName() == "Start" then
    local canvas = SceneObject.Find("LancherCanvas")
    if canvas then canvas:SetActive(false) end
    self.canvasHidden = true
  end
end

function ClientApp:OnLateFrame()
  self.lateFrames = self.lateFrames + 1
end

function ClientApp:OnDestroyed()
  LogUtils.Log("SharedLibary.ClientApp leaves")
end

return ClientApp
