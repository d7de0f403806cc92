"""The files the generator writes."""

# Every file, in the order the game opens it.
FILES = (
    ['data/corvalen.jpg', 'data/background.png', 'data/palikat.png', 'data/selected.png',
     'data/yesno.png', 'data/youwon.png', 'data/youlost.png', 'data/waiting.png',
     'data/back02c.png', 'data/back02a.png', 'fonts/onwood.png', 'fonts/onwood.dat',
     'fonts/chatfont.png', 'fonts/chatfont.dat', 'data/klik.wav', 'data/kvstmenu.ogg',
     'data/mainmenu.png', 'data/md_networkgame.png', 'data/md_options.png', 'data/md_credits.png',
     'data/md_quit.png', 'data/barblock.png', 'data/bar_up.png', 'data/bar_down.png',
     'data/network.png', 'data/nd_selection.png', 'data/nd_refresh.png', 'data/nd_pingall.png',
     'data/nd_backtomain.png', 'data/nd_join.png', 'data/nd_follow.png', 'data/i_dedicated.png',
     'data/i_lightning.png', 'data/i_followers.png', 'data/nd_bar.png', 'data/options.png',
     'data/od_setkeys.png', 'data/od_musicvolume.png', 'data/od_soundvolume.png',
     'data/od_backtomain.png', 'data/setkeys.png']
    + ['data/sd_key%d.png' % n for n in range(1, 9)]
    + ['data/sd_backtooptions.png', 'data/llydian.ogg', 'data/browseclick.wav', 'data/rotate.wav',
       'data/launch.wav', 'data/select.wav', 'data/fossil.wav', 'data/win.wav', 'data/lose.wav',
       'data/notalone.wav', 'fonts/font116.png', 'fonts/font116.dat'])
