-- The texts of the loading screen and of the resource update.
LoadingModule = {
    -- Two lines of small print above the bar.
    editor_num = "",
    health_tip = "Take a break now and then. The road will still be here.",

    loading_CURRENT_LOAING_PROCCESS = "Entering the game...",
    loading_tips_defalut = "Updating...",
    first_enter_game = "Getting ready for the first start",
    request_mobile_config = "Looking for updates",
    resource_check = "Checking the files",
    downing_files = "Downloading the latest files",
    -- "Downloaded 1.2 MB of 3.4 MB, at 567 KB/s"
    downloading_tips1 = "Downloaded ",
    downloading_tips2 = " MB of ",
    downloading_tips3 = " MB, at ",
    downloading_tips4 = " KB/s",
    extracting_file = "Unpacking the files",
    enter_game = "Entering the game...",

    -- Prompts.
    tips_update_title = "Update",
    update_title = "Update",
    update_version = "Download",
    force_update = "This version is too old. Please update the game to go on playing.",
    remind_update = "There is a new version of the game. Would you like to get it now?",
    confirm = "OK",
    cancel = "Cancel",
    confirm_update_tips = "Waiting for your answer",
    tips_update_content1 = "You are not on Wi-Fi. Download the update over mobile data?\n(About ",
    tips_update_content2 = " MB)",
    confirm_update = "Download",
    cancel_update = "Cancel",

    -- Errors.
    error_code = "Error",
    file_release_error = "The files could not be set up.",
    request_config_error = "The update server does not answer. Please check your connection.",
    config_paramter_error = "The update request was refused.",
    diff_file_error = "The server could not list the changed files.",
    file_download_error = "A download failed.",
    file_download_timeout = "A download took too long.",
    file_md5_not_match = "A downloaded file is damaged.",
    extract_error = "The files could not be unpacked.",
    platform_error = "The game's configuration is damaged.",
    wifi_error = "There is no network connection.",
    no_space_error = "There is not enough free space.",
    sd_card_unmount = "The storage cannot be used.",
    cancel_update_error = "You have cancelled the update.",
    server_updating = "The server is being updated. Please try again in a moment.",
}
