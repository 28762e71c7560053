local files = {}

-- The text of a resource: the updated one if there is one, else the packaged one, else nil.
function files.Read(resource)
    local file = io.open(Util.GetReadablePath(resource), "rb")
    if not file then return nil end
    local text = file:read("*a")
    file:close()
    return text
end

return files
