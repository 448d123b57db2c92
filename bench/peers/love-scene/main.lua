-- The off-screen scene of bench_engine_render, drawn the way a LÖVE game would draw it: 300
-- sprites (discs and rings, four sorting orders) under a canvas of 200 UI elements (a panel
-- over the screen and a grid of sliced buttons with labels, text labels and plain images),
-- into a 540 x 960 canvas. A frame is timed from its first draw until its pixels can be read
-- (one pixel is read back, which waits for the drawing), as the engine's benchmark does.
-- Prints: love_frame_ms median=<ms> min=<ms> max=<ms> cpu_all_threads_ms=<ms> repetitions=<n> frames=<n>

local W, H = 540, 960
local FRAMES = tonumber(os.getenv("PEER_FRAMES") or "100")
local REPETITIONS = 5
local WARMUP = 40

-- The engine's procedural shapes: white, edge coverage from the signed distance.
local function paint(size, dist)
    local data = love.image.newImageData(size, size)
    data:mapPixel(function(x, y)
        local a = math.min(1, math.max(0, 0.5 - dist(x + 0.5, y + 0.5)))
        return 1, 1, 1, math.floor(a * 255 + 0.5) / 255
    end)
    local image = love.graphics.newImage(data)
    image:setFilter("nearest", "nearest")
    return image
end

local function disc()
    local r = 64
    return paint(128, function(x, y) return math.sqrt((x - r) ^ 2 + (y - r) ^ 2) - r end)
end

local function ring(thickness)
    local r = 64
    local inner = r * (1 - thickness)
    return paint(128, function(x, y)
        local d = math.sqrt((x - r) ^ 2 + (y - r) ^ 2)
        return math.max(d - r, inner - d)
    end)
end

local function roundedBox(radius)
    local size = radius * 2 + 2
    return paint(size, function(x, y)
        local cx = math.min(math.max(x, radius), size - radius)
        local cy = math.min(math.max(y, radius), size - radius)
        return math.sqrt((x - cx) ^ 2 + (y - cy) ^ 2) - radius
    end)
end

local function fontFile()
    for _, path in ipairs({ os.getenv("PEER_FONT") or "", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" }) do
        local f = path ~= "" and io.open(path, "rb")
        if f then
            local bytes = f:read("*a")
            f:close()
            return love.filesystem.newFileData(bytes, "DejaVuSans.ttf")
        end
    end
end

local sprites, elements = {}, {}
local discImage, ringImage, boxImage, boxQuads
local font16, font22

local function build()
    discImage, ringImage, boxImage = disc(), ring(0.2), roundedBox(12)
    local file = fontFile()
    font16 = file and love.graphics.newFont(file, 16) or love.graphics.newFont(16)
    font22 = file and love.graphics.newFont(file, 22) or love.graphics.newFont(22)

    -- World: orthographic camera of half-height 6.8352 units on a 960-pixel screen.
    local ppu = H / (2 * 6.8352)
    for i = 0, 299 do
        local x = -3.5 + (i % 15) * 0.5
        local y = -6 + math.floor(i / 15) * 0.6
        sprites[#sprites + 1] = {
            order = i % 4, index = i,
            image = (i % 3 == 0) and ringImage or discImage,
            x = W / 2 + x * ppu, y = H / 2 - y * ppu,
            scale = 0.64 * ppu / 128,
            r = (40 * (i % 6)) / 255, g = 135 / 255, b = 1,
        }
    end
    table.sort(sprites, function(a, b)
        if a.order ~= b.order then return a.order < b.order end
        return a.index < b.index
    end)

    -- Nine slices of the rounded box (borders of 12 pixels).
    local s, b = boxImage:getWidth(), 12
    local cuts = { 0, b, s - b, s }
    boxQuads = {}
    for yi = 1, 3 do
        for xi = 1, 3 do
            boxQuads[#boxQuads + 1] = {
                quad = love.graphics.newQuad(cuts[xi], cuts[yi], cuts[xi + 1] - cuts[xi], cuts[yi + 1] - cuts[yi], s, s),
                xi = xi, yi = yi,
            }
        end
    end

    -- UI: a grid of 100 x 36 cells, 6 apart, from the top left, five to a row.
    for i = 0, 199 do
        local col, row = i % 5, math.floor(i / 5)
        local e = { x = col * 106, y = row * 42, w = 100, h = 36 }
        if i % 4 == 0 then
            e.kind, e.text = "button", "Go " .. (i % 10)
        elseif i % 4 == 1 then
            e.kind, e.text = "label", "Label"
        else
            e.kind = "image"
        end
        elements[#elements + 1] = e
    end
end

local function drawSliced(e)
    local b = 12
    local xs = { e.x, e.x + b, e.x + e.w - b, e.x + e.w }
    local ys = { e.y, e.y + b, e.y + e.h - b, e.y + e.h }
    local s = boxImage:getWidth()
    local srcW = { b, s - 2 * b, b }
    for _, q in ipairs(boxQuads) do
        local w, h = xs[q.xi + 1] - xs[q.xi], ys[q.yi + 1] - ys[q.yi]
        love.graphics.draw(boxImage, q.quad, xs[q.xi], ys[q.yi], 0, w / srcW[q.xi], h / srcW[q.yi])
    end
end

local function drawFrame(canvas)
    love.graphics.setCanvas(canvas)
    love.graphics.clear(0.19, 0.3, 0.47, 1)
    for _, s in ipairs(sprites) do
        love.graphics.setColor(s.r, s.g, s.b, 1)
        love.graphics.draw(s.image, s.x, s.y, 0, s.scale, s.scale, 64, 64)
    end
    love.graphics.setColor(0, 0, 0, 0.2)
    love.graphics.rectangle("fill", 0, 0, W, H)
    for _, e in ipairs(elements) do
        if e.kind == "button" then
            love.graphics.setColor(1, 1, 1, 1)
            drawSliced(e)
            love.graphics.setColor(0.2, 0.2, 0.2, 1)
            love.graphics.setFont(font22)
            love.graphics.printf(e.text, e.x, e.y + (e.h - font22:getHeight()) / 2, e.w, "center")
        elseif e.kind == "label" then
            love.graphics.setColor(0.2, 0.2, 0.2, 1)
            love.graphics.setFont(font16)
            love.graphics.printf(e.text, e.x, e.y + (e.h - font16:getHeight()) / 2, e.w, "center")
        else
            love.graphics.setColor(1, 0.5, 0.2, 1)
            love.graphics.rectangle("fill", e.x, e.y, e.w, e.h)
        end
    end
    love.graphics.setCanvas()
    -- Reading a pixel back waits until the frame is drawn.
    canvas:newImageData(1, 1, 0, 0, 1, 1)
end

function love.load()
    build()
    local canvas = love.graphics.newCanvas(W, H)
    for _ = 1, WARMUP do drawFrame(canvas) end
    -- The mean of each run of frames, and the median of the runs' means, as Google Benchmark
    -- reports the engine's repetitions.
    local means = {}
    local cpu0 = os.clock()  -- processor time of every thread, OpenGL's drawing threads too
    for r = 1, REPETITIONS do
        local t0 = love.timer.getTime()
        for _ = 1, FRAMES do drawFrame(canvas) end
        means[r] = (love.timer.getTime() - t0) * 1000 / FRAMES
    end
    local cpuMs = (os.clock() - cpu0) * 1000 / (FRAMES * REPETITIONS)
    table.sort(means)
    local median = means[math.floor(#means / 2) + 1]
    if os.getenv("PEER_SAVE") then
        canvas:newImageData():encode("png", "peer.png")
        print("saved " .. love.filesystem.getSaveDirectory() .. "/peer.png")
    end
    print(string.format("love_frame_ms median=%.3f min=%.3f max=%.3f cpu_all_threads_ms=%.3f repetitions=%d frames=%d",
        median, means[1], means[#means], cpuMs, REPETITIONS, FRAMES))
    io.stdout:flush()
    love.event.quit(0)
end
