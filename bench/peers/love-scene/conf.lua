function love.conf(t)
    t.identity = "marble-render-peer"
    t.window.title = "render peer"
    t.window.width = 540
    t.window.height = 960
    t.window.vsync = 0
    t.window.msaa = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end
