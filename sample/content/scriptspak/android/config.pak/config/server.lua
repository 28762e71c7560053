-- run.sh names the development server's port, which may differ from run to run.
return {
    host = "127.0.0.1",
    port = tonumber(os.getenv("VYR_GAME_PORT")) or 8471,
    timeout_ms = 10000,
    heartbeat_seconds = 1,
}
