-- The functions that the client calls.

function start()
    print("The game has started.")
end

function update(dt) end
function OnCreateUiManager() end
function OnNetRecv(type) end
function Stop() end
