-- The main camera: it follows an actor, except during a flight along one of the scene's paths.
local camera = {}

local OFFSET = Vector3(0, 9, -10.5)
local TILT = Quaternion.Euler(37, 0, 0)
local FIELD_OF_VIEW = 45
-- How fast it closes in on its place: higher is stiffer.
local STIFFNESS = 5

local paths = CamerapathController.Instance
local subject, flight

local function MoveToSubject(share)
    local view = Engine.Camera.main
    local transform = view.transform
    transform.position = Vector3.Lerp(transform.position, subject:Position() + OFFSET, share)
    transform.rotation = Quaternion.Slerp(transform.rotation, TILT, share)
    view.fieldOfView = view.fieldOfView + (FIELD_OF_VIEW - view.fieldOfView) * share
end

-- Nil lets go.
function camera.Follow(actor)
    subject = actor
    if actor then MoveToSubject(1) end
end

-- `on_end` is called when the flight is over or has been stopped.
function camera.Fly(path, on_end)
    local function OnEnd()
        if not flight then return end
        flight = nil
        on_end()
    end
    flight = path
    if not paths:GetCameraPathByName(path) then return OnEnd() end
    paths:PlayCameraPathByName(path, nil, OnEnd, OnEnd, nil, Engine.Camera.main.transform)
end

function camera.StopFlight()
    if flight then paths:StopCameraPathByName(flight) end
end

function camera.Update(dt)
    if subject and not flight then MoveToSubject(1 - math.exp(-STIFFNESS * dt)) end
end

return camera
