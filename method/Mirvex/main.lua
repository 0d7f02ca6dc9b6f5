-- The Mirvex script package: its classes are registered when their modules load.
require("SharedLibary.ClientApp")
require("SharedLibary.FrameProbe")
