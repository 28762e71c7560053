-- Where the client finds its update server, and who it says it is. Updates do not replace this file.

-- run.sh names the development server here, because its port may differ from run to run.
local config_url = os.getenv("VYR_CONFIG_URL") or "http://127.0.0.1:8470/config"

PlatformTable = {
    common = {
        config_url = config_url,
        config_url2 = config_url, -- The backup address.
        ditch_name = "sample",
        sdk_version = "sample_v1",
        skip_update = 0,
        -- Whether what a partial package lacks is fetched before each scene, and when it is first used.
        scene_res_download = 1,
        play_res_download = 1,
    },
}
