-- The client's switches. Updates may replace this file. A switch that is left out is off.

ConfigTable = {
    log_by_agent_write = 1,
    open_lua_print = 1,
    upload_host_error = 1, -- Copies the engine's errors into the log.
    check_md5 = 1,
    -- In seconds: how long a file's download may go on with too little arriving (under 1 KB a second) before it fails.
    -- A download that keeps coming takes as long as it needs.
    res_download_timeout_second = 120,
    download_provider = 0,

    PrintModule = { out_to_file = 1 },
    DisplayModule = { display_stats = 0 },
    PerformancePrintModule = { print_performance_log = 0 },
    EngineModule = {
        http_thread = 2,
        -- In MB: the most that an update reply, a script's request or a file listed without a size may hold.
        http_reply_limit_mb = 64,
        max_download_thread = 3,
        -- In seconds: how long unused atlases and icons stay, and the least time between unloads.
        atlas_cache = 5,
        icon_cache = 5,
        gc_time = 300,
        label_standard_char = ")_-",
    },
}
