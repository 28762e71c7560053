-- class(Base) gives a table of methods whose New(...) makes an instance and runs its Init(...).
return function(Base)
    local Class = setmetatable({}, { __index = Base })
    Class.__index = Class

    function Class.New(...)
        local instance = setmetatable({}, Class)
        instance:Init(...)
        return instance
    end

    return Class
end
