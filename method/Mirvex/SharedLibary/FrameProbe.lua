-- A probe for script-hosted components: it counts the life-cycle calls it gets.
local FrameProbe = class("SharedLibary.FrameProbe")

function FrameProbe:Instantiate(obj)
  self.datas = #obj.datas
  self.firstName = obj.datas[1] and obj.datas[1].objname or ""
  self.creates, self.starts, self.frames, self.lateFrames, self.steps, self.destroys = 0, 0, 0, 0, 0, 0
end

function FrameProbe:OnCreate() self.creates = self.creates + 1 end
function FrameProbe:OnStart() self.starts = self.starts + 1 end
function FrameProbe:OnFrame() self.frames = self.frames + 1 end
function FrameProbe:OnLateFrame() self.lateFrames = self.lateFrames + 1 end
function FrameProbe:OnPhysicsStep() self.steps = self.steps + 1 end
function FrameProbe:OnDestroyed() self.destroys = self.destroys + 1 end

return FrameProbe
