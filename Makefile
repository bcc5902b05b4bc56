# The project's commands. `make test` is what CI runs (through .ci/run).
SHELL := /bin/bash
BUILD      ?= build
CLANG_BUILD ?= build-clang
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)
# Release is -O2 without debug information: a full build with it stays near one gigabyte,
# where debug information made each Qt test executable some 200 MB. For gdb, build with
# BUILD_TYPE=RelWithDebInfo (in its own BUILD folder).
BUILD_TYPE ?= Release
GENERATOR  := -G Ninja

.PHONY: deps configure build test bench run sanitize fuzz ci clean screenshots clang-build

deps:
	@scripts/install-deps

# `make test` builds no benchmarks; `make bench` switches them on in the same build folder.
configure: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DRACER_WERROR=ON -DRACER_BENCH=OFF

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The tests make their folders in memory when the machine has /dev/shm (scripts/run-tests).
test: build
	scripts/run-tests $(BUILD) $(JOBS)

bench: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DRACER_WERROR=ON -DRACER_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@set -e; for b in $(BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$b"; RACER_UNDER_TESTS=1 $$b --benchmark_min_time=0.2; done

# Pictures to review by eye, drawn by OpenGL (Mesa's software rasteriser) under a virtual X
# server: the race scene on its own; the race screens offscreen with sample values; the shell's
# screens in sample states (the sticker book's pages and the postcard album among them, the
# showdown preview with a full album and a tie's items card) and the
# game itself through its first launch; the sticker book and its album reached through the game
# window; the game window in its
# main states (questions, sheets, alerts) over fresh saved data; a showdown played through the
# game window (preview, confirmation, countdown, mid-race, result), the win that ends a season
# with its season card, the tenth win on a course rolling its trophies into one, and the pit
# stop, items, win celebration and postcard replay of another showdown; a new family's first
# launch and a racer who has played a while (its sticker moment, the garage's class progress and
# an upgrade, the sticker book and album, a paint tried on and bought, the pit stop's basket, the
# item picker and the packed slots, the items at work in the race and the result's items card)
# at every window size; the
# racer's looks in the window (backdrop, keypad, meter, paint, garage tabs); buying in the
# garage (the hero, the coin-shop sheet's faces, the celebration); the looks (vehicles in their
# looks, cosmetic tiles and swatches, the Customize hero, avatars and the profile stage); the
# Grown-ups area (its page list with and without a racer, narrow and wide, the saved-data page
# with and without sync, its two questions, Support unavailable, the name and symbol, sound and
# accessibility, and math and effort pages, the Progress page of a new and a seasoned racer in
# both editions, the account card signed in and out, offline, busy, signing in with its
# Cancel, with a notice and unavailable, and with the real account model: restored offline,
# expired, signed in, a failed sign-in, signing in), the sync server card (not connected, each
# refusal, checking, connected, the forget question, forgotten with its notice) and the racer editor (creating in both editions, editing, a name
# too long, an error line); the receive sheet of an opened racer file (loading, each relation,
# the failures, finished, the note, stacked and side by side, both editions, and in the game
# window) and the send page (no racers, one and five, narrow, rows that failed, both editions, and
# in the game window with Qt's own save dialog over it); the Our Apps page in the game window (the placeholder, then the
# cards, kept cards offline, unavailable) and the Our Apps screen over a sample catalogue (one to six columns, dark, a large
# text size, the placeholder, no apps, unavailable, the QR code sheet); the diagnostics block
# and its send sheet, plain and in a sample host's style; the support desk (empty, listed with
# unread and moved tickets, the error, the guest note, each notification state, without
# diagnostics) and its composer (new, reply, files, uploading, error, the pending note, "Keep
# this draft?"), plain and in a sample host's style, and through the game window (the draft
# with its files, each failed send, the earlier message, sent); the save choice screen (two and
# three saves side by side and stacked, at a large text size, a newer save's note, resolved,
# and in the game window: the paused card, the sheet, its question, the sync card after it).
screenshots: build
	mkdir -p screenshots/scene
	xvfb-run -a $(BUILD)/RacerRendering/tests/SpriteRaceRenderer/racer_scene_screenshots screenshots/scene
	mkdir -p screenshots/looks
	QT_QPA_PLATFORM=offscreen $(BUILD)/RacerRendering/tests/VehicleLooks/racer_vehicle_art_sheet screenshots/looks
	mkdir -p screenshots/race
	@set -e; g=$(BUILD)/RacerUI/RaceViews/Gallery/racer_race_views_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  $$g --page Preview --width 900 --height 1500 --screenshot screenshots/race/preview.png; \
	  $$g --page Confirmation --width 700 --height 900 --screenshot screenshots/race/confirmation.png; \
	  $$g --page race --set moment=countdown --screenshot screenshots/race/countdown.png; \
	  $$g --page race --set moment=midrace --screenshot screenshots/race/midrace.png; \
	  $$g --page Result --set outcome=playerWin --height 1500 --screenshot screenshots/race/result-win.png; \
	  $$g --page Result --set outcome=rivalWin --height 1300 --screenshot screenshots/race/result-loss.png; \
	  $$g --page Result --set outcome=playerWin --set seasonStart=true --height 1700 --screenshot screenshots/race/result-season.png; \
	  $$g --page Result --set outcome=playerWin --set rollups=true --height 1900 --screenshot screenshots/race/result-rollups.png; \
	  $$g --page Result --set outcome=playerWin --set rollups=true --compact --width 599 --height 1900 --screenshot screenshots/race/result-rollups-compact.png; \
	  $$g --page Result --set outcome=tie --compact --width 599 --height 1300 --screenshot screenshots/race/result-tie-compact.png; \
	  $$g --page small --width 1200 --height 760 --screenshot screenshots/race/small-views.png
	mkdir -p screenshots/collections
	QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
	  $(BUILD)/RacerUI/Collections/Gallery/racer_collections_gallery --screenshot screenshots/collections/turbo.png
	QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
	  $(BUILD)/RacerUI/Collections/Gallery/racer_collections_gallery --page stickers --width 1000 --height 820 \
	  --screenshot screenshots/collections/sticker-badges.png
	@set -e; g=$(BUILD)/RacerUI/Collections/Gallery/racer_collections_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  $$g --page cups --width 1060 --height 760 --screenshot screenshots/collections/cups.png; \
	  $$g --page trophies --width 1000 --height 900 --wait 3000 --screenshot screenshots/collections/rollup-trophies.png; \
	  $$g --page trophies --width 1000 --height 900 --wait 300 --screenshot screenshots/collections/rollup-before-merge.png; \
	  $$g --page seasons --width 1000 --height 1620 --screenshot screenshots/collections/season-looks.png
	mkdir -p screenshots/looks
	@set -e; g=$(BUILD)/RacerUI/Looks/Gallery/racer_looks_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  $$g --screenshot screenshots/looks/garage-tabs-street.png; \
	  $$g --theme space --screenshot screenshots/looks/garage-tabs-space.png; \
	  $$g --page art --width 1200 --height 900 --screenshot screenshots/looks/look-art.png; \
	  $$g --page tiles --width 1100 --height 900 --screenshot screenshots/looks/tiles-5-columns.png; \
	  $$g --page tiles --compact --width 599 --height 1500 --screenshot screenshots/looks/tiles-3-columns.png; \
	  $$g --page tiles --text-scale 2 --width 700 --height 4200 --screenshot screenshots/looks/tiles-accessibility.png; \
	  $$g --page swatches --width 1100 --height 360 --screenshot screenshots/looks/swatches.png; \
	  $$g --page hero --width 800 --height 1000 --screenshot screenshots/looks/customize-hero.png; \
	  $$g --page avatars --width 1100 --height 520 --screenshot screenshots/looks/avatars.png; \
	  $$g --page stage --width 1100 --height 1400 --screenshot screenshots/looks/profile-stage.png; \
	  $$g --page stage --theme space --compact --width 760 --height 1900 --screenshot screenshots/looks/profile-stage-space.png; \
	  $$g --page style --width 1400 --height 1950 --screenshot screenshots/looks/style-street.png; \
	  $$g --page style --theme space --width 1400 --height 1950 --screenshot screenshots/looks/style-space.png
	mkdir -p screenshots/home
	QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
	  $(BUILD)/RacerUI/Home/Gallery/racer_home_gallery --screenshot screenshots/home/title-art.png
	QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
	  $(BUILD)/RacerUI/Home/Gallery/racer_home_gallery --compact --width 599 --screenshot screenshots/home/title-art-compact.png
	mkdir -p screenshots/shell
	@set -e; g=$(BUILD)/RacerUI/Shell/Gallery/racer_shell_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  for page in loading recovery intro chooser-empty chooser launchpad grownups; do \
	    $$g --page $$page --screenshot screenshots/shell/$$page.png; done; \
	  $$g --page chooser --width 800 --theme space --screenshot screenshots/shell/chooser-space-800.png; \
	  for page in launchpad launchpad-new launchpad-starter launchpad-meterfull launchpad-upgrade launchpad-race launchpad-paused; do \
	    $$g --page $$page --width 1000 --height 1400 --screenshot screenshots/shell/$$page-whole.png; done; \
	  $$g --page launchpad-upgrade --width 599 --height 1700 --screenshot screenshots/shell/launchpad-upgrade-599.png; \
	  for theme in street space; do \
	    $$g --page paused --theme $$theme --width 1000 --height 700 --screenshot screenshots/shell/paused-$$theme.png; \
	    $$g --page paused --theme $$theme --width 599 --height 820 --screenshot screenshots/shell/paused-$$theme-compact.png; \
	    $$g --page launchpad-paused --theme $$theme --width 599 --height 1300 --screenshot screenshots/shell/launchpad-paused-$$theme-compact.png; done; \
	  $$g --page launchpad-paused --theme space --width 1000 --height 1400 --screenshot screenshots/shell/launchpad-paused-space-whole.png; \
	  $$g --page paused-three --width 800 --height 600 --screenshot screenshots/shell/paused-three-800x600.png; \
	  $$g --page paused-three --width 1920 --height 1080 --screenshot screenshots/shell/paused-three-1920x1080.png; \
	  $$g --page launchpad-meterfull --width 1000 --height 1400 --theme space --screenshot screenshots/shell/launchpad-space-whole.png; \
	  $$g --page launchpad-new --width 800 --height 600 --screenshot screenshots/shell/launchpad-new-800x600.png; \
	  $$g --page launchpad-upgrade --width 1920 --height 1080 --screenshot screenshots/shell/launchpad-upgrade-1920x1080.png; \
	  for page in practice practice-correct practice-stalled practice-nochoices practice-settings practice-meterfull; do \
	    $$g --page $$page --width 1000 --height 820 --screenshot screenshots/shell/$$page.png; done; \
	  $$g --page practice --width 599 --height 820 --screenshot screenshots/shell/practice-compact.png; \
	  $$g --page practice-correct --width 599 --height 820 --screenshot screenshots/shell/practice-correct-compact.png; \
	  for page in practice-peel-one practice-peel-three practice-peel-catchup; do \
	    $$g --page $$page --width 1000 --height 820 --screenshot screenshots/shell/$$page.png; done; \
	  $$g --page practice-peel-three --width 800 --height 600 --screenshot screenshots/shell/practice-peel-three-800x600.png; \
	  $$g --page practice-peel-three --width 1920 --height 1080 --screenshot screenshots/shell/practice-peel-three-1920x1080.png; \
	  $$g --page practice-peel-catchup --width 599 --height 820 --screenshot screenshots/shell/practice-peel-catchup-compact.png; \
	  $$g --page stickers --width 1000 --height 1300 --screenshot screenshots/shell/stickers.png; \
	  $$g --page stickers --width 599 --height 1300 --screenshot screenshots/shell/stickers-compact.png; \
	  $$g --page stickers --width 1000 --height 1300 --text-scale 1.6 --screenshot screenshots/shell/stickers-large-text.png; \
	  $$g --page stickers-racing --width 1000 --height 1300 --theme space --screenshot screenshots/shell/stickers-space.png; \
	  $$g --page album-empty --width 1000 --height 700 --screenshot screenshots/shell/album-empty.png; \
	  $$g --page album --width 1000 --height 1300 --screenshot screenshots/shell/album.png; \
	  $$g --page album --width 599 --height 1900 --screenshot screenshots/shell/album-compact.png; \
	  $$g --page album-full --width 1000 --height 1300 --screenshot screenshots/shell/album-full.png; \
	  $$g --page album-remove --width 1000 --height 900 --screenshot screenshots/shell/album-remove.png; \
	  for page in trophies-new trophies-season1 trophies-champion trophies-cabinet trophies-glow; do \
	    $$g --page $$page --width 1000 --height 2600 --screenshot screenshots/shell/$$page.png; done; \
	  $$g --page trophies-champion --width 599 --height 3600 --screenshot screenshots/shell/trophies-champion-compact.png; \
	  $$g --page trophies-glow --width 800 --height 600 --screenshot screenshots/shell/trophies-glow-800x600.png; \
	  $$g --page trophies-season1 --width 1920 --height 1080 --screenshot screenshots/shell/trophies-season1-1920x1080.png; \
	  $$g --page preview-album-full --width 1000 --height 1500 --screenshot screenshots/shell/preview-album-full.png; \
	  $$g --page result-tie-items --width 1000 --height 1100 --screenshot screenshots/shell/result-tie-items.png; \
	  $$g --page result-tie-items --width 800 --height 600 --screenshot screenshots/shell/result-tie-items-800x600.png; \
	  home=$$(mktemp -d); \
	  XDG_DATA_HOME=$$home/data XDG_CONFIG_HOME=$$home/config XDG_CACHE_HOME=$$home/cache \
	    $(BUILD)/RacerUI/tests/Shell/racer_shell_journey_probe pictures $(CURDIR)/screenshots/shell; \
	  rm -rf $$home
	mkdir -p screenshots/window
	QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
	  $(BUILD)/RacerUI/AppView/Gallery/racer_window_screenshots screenshots/window
	mkdir -p screenshots/launchpad-window
	RACER_LAUNCHPAD_PICTURES=$(CURDIR)/screenshots/launchpad-window RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/AppView/RacerUILaunchPadWindowTests
	mkdir -p screenshots/looks-window
	RACER_LOOKS_PICTURES=$(CURDIR)/screenshots/looks-window RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/AppView/RacerUILooksWindowTests
	mkdir -p screenshots/book-window
	RACER_BOOK_PICTURES=$(CURDIR)/screenshots/book-window RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/AppView/RacerUIStickerBookWindowTests
	mkdir -p screenshots/race-window
	RACER_RACE_PICTURES=$(CURDIR)/screenshots/race-window RACER_UNDER_TESTS=1 \
	  xvfb-run -a $(BUILD)/RacerUI/tests/AppView/RacerUIRaceWindowTests
	mkdir -p screenshots/family
	RACER_FAMILY_PICTURES=$(CURDIR)/screenshots/family RACER_UNDER_TESTS=1 \
	  xvfb-run -a $(BUILD)/RacerUI/tests/AppView/RacerUIFamilyWindowTests
	mkdir -p screenshots/customize
	RACER_STYLE_PICTURES=$(CURDIR)/screenshots/customize RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/AppView/RacerUIStyleWindowTests --gtest_filter='*CustomizeTab*'
	mkdir -p screenshots/garage
	RACER_GARAGE_PICTURES=$(CURDIR)/screenshots/garage RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/AppView/RacerUIGarageWindowTests
	RACER_GARAGE_PICTURES=$(CURDIR)/screenshots/garage RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/Garage/RacerUIGarageQmlTests --gtest_filter='*Sheet*:*ScreenOf*'
	mkdir -p screenshots/grownups
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIGrownUpsWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIAccountWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUISupportWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUISupportDeskWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUISupportConversationWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUICloudServerWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIProfileEditorWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 RACER_TEST_EDITION=space \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIProfileEditorWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIOurAppsWindowTests
	RACER_GROWNUPS_PICTURES=$(CURDIR)/screenshots/grownups RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/GrownUps/RacerUIOurAppsServicesWindowTests
	mkdir -p screenshots/sync
	RACER_SYNCVIEWS_PICTURES=$(CURDIR)/screenshots/sync RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/RacerSyncViews/RacerUISyncViewsQmlTests
	RACER_SYNCVIEWS_PICTURES=$(CURDIR)/screenshots/sync RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/RacerSyncViews/RacerUISaveChoiceWindowTests
	RACER_SYNC_CARDS_PICTURES=$(CURDIR)/screenshots/sync RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/RacerSyncViews/RacerUISyncCardsWindowTests
	RACER_SYNC_CARDS_PICTURES=$(CURDIR)/screenshots/sync RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/RacerSyncViews/RacerUIKeptBackupsWindowTests
	RACER_SYNC_CARDS_PICTURES=$(CURDIR)/screenshots/sync RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/RacerSyncViews/RacerUISyncCardsQmlTests --gtest_filter='*Pictures*'
	mkdir -p screenshots/files
	RACER_FILES_PICTURES=$(CURDIR)/screenshots/files RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/Files/RacerUIFilesQmlTests
	RACER_FILES_PICTURES=$(CURDIR)/screenshots/files RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/Files/RacerUISendPageQmlTests
	RACER_FILES_PICTURES=$(CURDIR)/screenshots/files RACER_UNDER_TESTS=1 \
	  $(BUILD)/RacerUI/tests/Files/RacerUIFilesWindowTests
	mkdir -p screenshots/ourapps
	@set -e; g=$(BUILD)/OrreryUI/Gallery/orrery_ui_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software RACER_UNDER_TESTS=1; \
	  $$g --page ourApps --width 600 --height 1400 --screenshot screenshots/ourapps/cards-1-column.png; \
	  $$g --page ourApps --width 800 --height 600 --screenshot screenshots/ourapps/cards-2-columns-800x600.png; \
	  $$g --page ourApps --width 1000 --height 800 --screenshot screenshots/ourapps/cards-3-columns.png; \
	  $$g --page ourApps --width 1920 --height 1080 --set count=12 --screenshot screenshots/ourapps/cards-1920x1080.png; \
	  $$g --page ourApps --width 1000 --height 800 --set scheme=dark --screenshot screenshots/ourapps/cards-dark.png; \
	  $$g --page ourApps --width 800 --height 600 --set text=large --screenshot screenshots/ourapps/cards-large-text.png; \
	  $$g --page ourApps --width 800 --height 600 --set state=placeholder --set motion=reduced \
	    --screenshot screenshots/ourapps/placeholder.png; \
	  $$g --page ourApps --width 800 --height 600 --set state=empty --screenshot screenshots/ourapps/empty.png; \
	  $$g --page ourApps --width 800 --height 600 --set state=unavailable --set scheme=dark \
	    --screenshot screenshots/ourapps/unavailable-dark.png; \
	  $$g --page ourApps --width 800 --height 600 --set platform=tvos --set code=orbitdash.testflight \
	    --screenshot screenshots/ourapps/code-sheet-800x600.png; \
	  $$g --page ourApps --width 1920 --height 1080 --set platform=tvos --set code=comet.website --set scheme=dark \
	    --screenshot screenshots/ourapps/code-sheet-dark-1920x1080.png
	mkdir -p screenshots/support
	@set -e; g=$(BUILD)/OrreryUI/Gallery/orrery_ui_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  for look in plain sample; do \
	    $$g --page view --look $$look --screenshot screenshots/support/diagnostics-$$look.png; \
	    $$g --page view --look $$look --set state=sent --screenshot screenshots/support/diagnostics-sent-$$look.png; \
	    $$g --page view --look $$look --set state=issue --screenshot screenshots/support/diagnostics-issue-$$look.png; \
	    $$g --page view --look $$look --set state=unavailable --screenshot screenshots/support/diagnostics-unavailable-$$look.png; \
	    for state in empty counter hint error sending; do \
	      $$g --page sheet --look $$look --set state=$$state --screenshot screenshots/support/send-$$state-$$look.png; \
	    done; \
	    $$g --page sheet --look $$look --width 400 --height 300 --set state=error \
	      --screenshot screenshots/support/send-small-window-$$look.png; \
	    $$g --page sheet --look $$look --width 1920 --height 1080 --set state=counter \
	      --screenshot screenshots/support/send-full-hd-$$look.png; \
	  done
	@set -e; g=$(BUILD)/OrreryUI/Gallery/orrery_ui_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software RACER_UNDER_TESTS=1; \
	  for look in plain sample; do \
	    for state in empty listed error guest denied unsupported unavailable plain; do \
	      $$g --page desk --look $$look --set state=$$state --screenshot screenshots/support/desk-$$state-$$look.png; \
	    done; \
	    for state in new reply files uploading error pending keepDraft; do \
	      $$g --page composer --look $$look --set state=$$state --screenshot screenshots/support/composer-$$state-$$look.png; \
	    done; \
	    $$g --page composer --look $$look --width 1920 --height 1080 --set state=files \
	      --screenshot screenshots/support/composer-files-1920x1080-$$look.png; \
	    $$g --page desk --look $$look --width 1920 --height 1080 --set state=listed \
	      --screenshot screenshots/support/desk-listed-1920x1080-$$look.png; \
	    for state in loading thread error question reply; do \
	      $$g --page conversation --look $$look --set state=$$state \
	        --screenshot screenshots/support/conversation-$$state-$$look.png; \
	    done; \
	    $$g --page conversation --look $$look --width 1920 --height 1080 --set state=thread \
	      --screenshot screenshots/support/conversation-full-hd-$$look.png; \
	  done
	mkdir -p screenshots/account
	@set -e; g=$(BUILD)/OrreryUI/Gallery/orrery_ui_gallery; \
	  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software; \
	  for channel in direct store; do \
	    for state in none signedIn lapsed offline offlineSaved offlineLapsed busy unconfigured; do \
	      $$g --page account --set state=$$state --set channel=$$channel \
	        --screenshot screenshots/account/account-$$state-$$channel.png; \
	    done; \
	  done; \
	  $$g --page account --set state=lapsed --set channel=store --set scheme=dark \
	    --screenshot screenshots/account/account-lapsed-store-dark.png; \
	  $$g --page account --set state=deletion --screenshot screenshots/account/account-deletion.png; \
	  $$g --page account --set state=notice --screenshot screenshots/account/account-notice.png; \
	  $$g --page account --set state=lapsed --width 360 --height 640 \
	    --screenshot screenshots/account/account-lapsed-narrow.png; \
	  for state in form empty sending message unavailable offline; do \
	    $$g --page support --set state=$$state --screenshot screenshots/account/support-$$state.png; \
	  done

# Sets up, builds and opens the game window; a graphical session is needed, and that is
# checked first, so a machine without one is told before minutes of installing and building.
run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
	  echo "Use 'xvfb-run make run' to run it on a virtual screen, or 'make screenshots' to draw the screens to PNG files."; \
	  exit 1; fi
	$(MAKE) build
	$(BUILD)/Kerbdash/Kerbdash

# One clang build serves the sanitizer tests and the fuzz targets: the plain C++ modules
# with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, warnings as errors.
clang-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DRACER_WERROR=ON \
	  -DRACER_SANITIZE=ON -DRACER_FUZZ=ON -DRACER_TESTS=ON -DRACER_BENCH=OFF -DRACER_QT=OFF
	cmake --build $(CLANG_BUILD) -j $(JOBS)

# The plain C++ modules' tests under the sanitizers.
sanitize: clang-build
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  scripts/run-tests $(CLANG_BUILD) $(JOBS)

# Each libFuzzer target for a short, fixed time, starting from its seed corpus when it has one;
# JOBS targets fuzz at once, each on one core.
fuzz: clang-build
	scripts/fuzz-targets $(CLANG_BUILD) $(FUZZ_SECONDS) $(JOBS)

ci: test sanitize fuzz

clean:
	rm -rf $(BUILD) $(CLANG_BUILD)
