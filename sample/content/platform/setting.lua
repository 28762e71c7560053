-- The logo on the loading screen. Its place is that of its centre, from the middle of the screen.
PlatformSetting = {
    no_logo = "false",
    logo_width = 350,
    logo_height = 204,
    logo_pos_x = 0,
    logo_pos_y = 170,
}
