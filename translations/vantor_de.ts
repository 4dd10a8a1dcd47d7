<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ActionSections</name>
    <message>
        <source>Mouse</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Sondertasten</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktionstasten</translation>
    </message>
    <message>
        <source>No Action</source>
        <translation>Keine Aktion</translation>
    </message>
</context>
<context>
    <name>ActionSummary</name>
    <message>
        <source>(No Device)</source>
        <translation>(Kein Gerät)</translation>
    </message>
    <message>
        <source>(No Name)</source>
        <translation>(Kein Name)</translation>
    </message>
    <message>
        <source>Bluetooth Device %1</source>
        <translation>Bluetooth-Gerät %1</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Gekoppelt</translation>
    </message>
    <message>
        <source>Not Paired</source>
        <translation>Nicht gekoppelt</translation>
    </message>
    <message>
        <source>Unplugged</source>
        <translation>Nicht eingesteckt</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Klinkenbuchse</translation>
    </message>
    <message>
        <source>Plugged</source>
        <translation>Eingesteckt</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>No link was made</source>
        <translation>Es kam keine Verbindung zustande</translation>
    </message>
</context>
<context>
    <name>AppStepButton</name>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
</context>
<context>
    <name>AppStrings</name>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Settings saved successfully</source>
        <translation>Einstellungen erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>Failed to save settings</source>
        <translation>Einstellungen konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>You have unsaved changes. Are you sure you want to go back?</source>
        <translation>Sie haben ungespeicherte Änderungen. Möchten Sie wirklich zurückgehen?</translation>
    </message>
    <message>
        <source>You have unsaved changes. Are you sure you want to continue?</source>
        <translation>Sie haben ungespeicherte Änderungen. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation>Speichern und fortfahren</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <source>Vantor One</source>
        <translation>Vantor One</translation>
    </message>
    <message>
        <source>Vantor Connect</source>
        <translation>Vantor Connect</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>No Devices Connected</source>
        <translation>Keine Geräte verbunden</translation>
    </message>
    <message>
        <source>Make sure your Vantor controller is turned on and paired with this device</source>
        <translation>Stellen Sie sicher, dass Ihr Vantor-Controller eingeschaltet und mit diesem Gerät gekoppelt ist</translation>
    </message>
    <message>
        <source>Bluetooth Access Denied</source>
        <translation>Bluetooth-Zugriff verweigert</translation>
    </message>
    <message>
        <source>This computer does not let Vantor Setup use Bluetooth. Ask its administrator to allow your account to use Bluetooth (on most Linux systems: membership of the bluetooth group), then press Refresh.</source>
        <translation>Dieser Computer erlaubt Vantor Setup nicht, Bluetooth zu verwenden. Bitten Sie die Administration, Ihrem Konto Bluetooth zu erlauben (auf den meisten Linux-Systemen: Mitgliedschaft in der Gruppe bluetooth), und drücken Sie dann Aktualisieren.</translation>
    </message>
    <message>
        <source>Bluetooth Service Not Running</source>
        <translation>Bluetooth-Dienst läuft nicht</translation>
    </message>
    <message>
        <source>The computer&apos;s Bluetooth service is not running. Start it (for example: systemctl start bluetooth) or restart the computer, then press Refresh.</source>
        <translation>Der Bluetooth-Dienst des Computers läuft nicht. Starten Sie ihn (zum Beispiel: systemctl start bluetooth) oder starten Sie den Computer neu, und drücken Sie dann Aktualisieren.</translation>
    </message>
    <message>
        <source>No Bluetooth Adapter</source>
        <translation>Kein Bluetooth-Adapter</translation>
    </message>
    <message>
        <source>This computer has no Bluetooth adapter. Plug one in, then press Refresh.</source>
        <translation>Dieser Computer hat keinen Bluetooth-Adapter. Schließen Sie einen an und drücken Sie dann Aktualisieren.</translation>
    </message>
    <message>
        <source>Bluetooth Is Off</source>
        <translation>Bluetooth ist aus</translation>
    </message>
    <message>
        <source>Turn Bluetooth on in the system&apos;s Bluetooth settings, then press Refresh. Pair your Vantor device there first if you have not yet.</source>
        <translation>Schalten Sie Bluetooth in den Bluetooth-Einstellungen des Systems ein und drücken Sie dann Aktualisieren. Koppeln Sie Ihr Vantor-Gerät zuerst dort, falls noch nicht geschehen.</translation>
    </message>
    <message>
        <source>Bluetooth Unavailable</source>
        <translation>Bluetooth nicht verfügbar</translation>
    </message>
    <message>
        <source>Vantor Setup could not use Bluetooth. Check that Bluetooth is on and your device is paired in the system&apos;s Bluetooth settings, then press Refresh.</source>
        <translation>Vantor Setup konnte Bluetooth nicht verwenden. Prüfen Sie, ob Bluetooth eingeschaltet und Ihr Gerät in den Bluetooth-Einstellungen des Systems gekoppelt ist, und drücken Sie dann Aktualisieren.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>App Version </source>
        <translation>App-Version </translation>
    </message>
    <message>
        <source>Simulated devices</source>
        <translation>Simulierte Geräte</translation>
    </message>
    <message>
        <source>Could Not Connect</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Configure
Gesture</source>
        <translation>Geste
konfigurieren</translation>
    </message>
    <message>
        <source>Configure
Tracers</source>
        <translation>Tracer
konfigurieren</translation>
    </message>
    <message>
        <source>Assign
Actions</source>
        <translation>Aktionen
zuweisen</translation>
    </message>
    <message>
        <source>Device
Info</source>
        <translation>Geräte-
info</translation>
    </message>
    <message>
        <source>%1 has been disconnected.</source>
        <translation>%1 wurde getrennt.</translation>
    </message>
    <message>
        <source>%1 could not be connected (%2). Make sure it is turned on and nearby, then tap it to try again.</source>
        <translation>%1 konnte nicht verbunden werden (%2). Stellen Sie sicher, dass das Gerät eingeschaltet und in der Nähe ist, und tippen Sie es dann erneut an.</translation>
    </message>
    <message>
        <source>Bluetooth device %1 actions and settings will be reset to default values.</source>
        <translation>Die Aktionen und Einstellungen von Bluetooth-Gerät %1 werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>This will replace this bluetooth device&apos;s actions and output settings with those from bluetooth device %1.</source>
        <translation>Die Aktionen und Ausgabeeinstellungen dieses Bluetooth-Geräts werden durch die von Bluetooth-Gerät %1 ersetzt.</translation>
    </message>
    <message>
        <source>%1 Action</source>
        <translation>%1 Aktion</translation>
    </message>
    <message>
        <source>%1 Actions</source>
        <translation>%1 Aktionen</translation>
    </message>
    <message>
        <source>%1 available</source>
        <translation>%1 verfügbar</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>nicht festgelegt</translation>
    </message>
    <message>
        <source>%1, unavailable</source>
        <translation>%1, nicht verfügbar</translation>
    </message>
    <message>
        <source>paired over Bluetooth</source>
        <translation>über Bluetooth gekoppelt</translation>
    </message>
    <message>
        <source>, selected</source>
        <translation>, ausgewählt</translation>
    </message>
    <message>
        <source>, expanded</source>
        <translation>, aufgeklappt</translation>
    </message>
    <message>
        <source>, collapsed</source>
        <translation>, zugeklappt</translation>
    </message>
    <message>
        <source>expanded</source>
        <translation>aufgeklappt</translation>
    </message>
    <message>
        <source>collapsed</source>
        <translation>zugeklappt</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>von %1 bis %2</translation>
    </message>
</context>
<context>
    <name>BackupReasons</name>
    <message>
        <source>before a device reset</source>
        <translation>vor dem Zurücksetzen des Geräts</translation>
    </message>
    <message>
        <source>before a firmware update</source>
        <translation>vor einem Firmware-Update</translation>
    </message>
    <message>
        <source>before restoring a backup</source>
        <translation>vor dem Wiederherstellen einer Sicherung</translation>
    </message>
    <message>
        <source>before applying %1</source>
        <translation>vor dem Übernehmen von %1</translation>
    </message>
    <message>
        <source>before importing %1</source>
        <translation>vor dem Import von %1</translation>
    </message>
    <message>
        <source>before resetting the actions of %1</source>
        <translation>vor dem Zurücksetzen der Aktionen von %1</translation>
    </message>
    <message>
        <source>before resetting %1</source>
        <translation>vor dem Zurücksetzen von %1</translation>
    </message>
    <message>
        <source>before resetting the gesture settings</source>
        <translation>vor dem Zurücksetzen der Gesteneinstellungen</translation>
    </message>
    <message>
        <source>before resetting the jack settings</source>
        <translation>vor dem Zurücksetzen der Klinkeneinstellungen</translation>
    </message>
    <message>
        <source>before undoing change %1</source>
        <translation>vor dem Rückgängigmachen von Änderung %1</translation>
    </message>
    <message>
        <source>before going back to change %1</source>
        <translation>vor dem Zurückkehren zu Änderung %1</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>Cannot back up the settings: the profile names no device</source>
        <translation>Die Einstellungen können nicht gesichert werden: Das Profil nennt kein Gerät</translation>
    </message>
    <message>
        <source>Cannot create the backup folder %1</source>
        <translation>Der Sicherungsordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot write the backup %1: %2</source>
        <translation>Die Sicherung %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ChangeHistory</name>
    <message>
        <source>The change history in %1 is in use by another program</source>
        <translation>Der Änderungsverlauf in %1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message numerus="yes">
        <source>Part of the change history could not be read and was set aside as %1; the %n change(s) before it are kept.</source>
        <translation>
            <numerusform>Ein Teil des Änderungsverlaufs war nicht lesbar und wurde als %1 beiseitegelegt; die %n Änderung davor bleibt erhalten.</numerusform>
            <numerusform>Ein Teil des Änderungsverlaufs war nicht lesbar und wurde als %1 beiseitegelegt; die %n Änderungen davor bleiben erhalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot write the change history %1: %2</source>
        <translation>Der Änderungsverlauf %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ConnectActionStrings</name>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Link gestures to specific actions to control your target devices.</source>
        <translation>Verknüpfen Sie Gesten mit Aktionen, um Ihre Zielgeräte zu steuern.</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>Aktion hinzufügen</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Copy Actions</source>
        <translation>Aktionen kopieren</translation>
    </message>
    <message>
        <source>Copy actions from</source>
        <translation>Aktionen kopieren von</translation>
    </message>
    <message>
        <source>Replace actions and settings?</source>
        <translation>Aktionen und Einstellungen ersetzen?</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Tracer</source>
        <translation>Tracer</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Zuordnung</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Action not found</source>
        <translation>Aktion nicht gefunden</translation>
    </message>
    <message>
        <source>The current tracer configuration and mapping is incompatible. Modify the tracer configuration, or delete and re-add this action to a compatible tracer.</source>
        <translation>Die aktuelle Tracer-Konfiguration passt nicht zu dieser Zuordnung. Ändern Sie die Tracer-Konfiguration oder löschen Sie diese Aktion und fügen Sie sie einem passenden Tracer neu hinzu.</translation>
    </message>
    <message>
        <source>Delete Action</source>
        <translation>Aktion löschen</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this action?</source>
        <translation>Möchten Sie diese Aktion wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Adjust action durations.</source>
        <translation>Passen Sie die Dauer der Aktionen an.</translation>
    </message>
    <message>
        <source>Single Click</source>
        <translation>Einfachklick</translation>
    </message>
    <message>
        <source>Double Click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Keystroke</source>
        <translation>Tastendruck</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Lang</translation>
    </message>
    <message>
        <source>Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures.</source>
        <translation>Verlängern Sie die Dauer einer Aktion, wenn Ihr Zielgerät sie nicht erkennt. Verkürzen Sie eine Dauer, damit Gesten schneller wirken.</translation>
    </message>
    <message>
        <source>Reset System Settings</source>
        <translation>Systemeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Bluetooth Device Settings</source>
        <translation>Bluetooth-Geräteeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>General actions and settings will be reset to default values.</source>
        <translation>Die allgemeinen Aktionen und Einstellungen werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Select Tracer</source>
        <translation>Tracer auswählen</translation>
    </message>
    <message>
        <source>Select Action</source>
        <translation>Aktion auswählen</translation>
    </message>
    <message>
        <source>Keyboard Action</source>
        <translation>Tastaturaktion</translation>
    </message>
    <message>
        <source>Sets what tracer will perform this action. To map a different tracer, delete and re-add this action.</source>
        <translation>Legt fest, welcher Tracer diese Aktion ausführt. Um einen anderen Tracer zuzuordnen, löschen Sie diese Aktion und fügen Sie sie neu hinzu.</translation>
    </message>
    <message>
        <source>Gesture</source>
        <translation>Geste</translation>
    </message>
    <message>
        <source>Select what tracer movement type will trigger this action.</source>
        <translation>Wählen Sie, welche Art von Tracer-Bewegung diese Aktion auslöst.</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Select the direction of movement for the selected gesture.</source>
        <translation>Wählen Sie die Bewegungsrichtung für die gewählte Geste.</translation>
    </message>
    <message>
        <source>Select what tracer movement will trigger this action.</source>
        <translation>Wählen Sie, welche Tracer-Bewegung diese Aktion auslöst.</translation>
    </message>
    <message>
        <source>Hold Time</source>
        <translation>Haltezeit</translation>
    </message>
    <message>
        <source>Choose how long this movement must be held before the action is triggered.</source>
        <translation>Wählen Sie, wie lange diese Bewegung gehalten werden muss, bevor die Aktion ausgelöst wird.</translation>
    </message>
    <message>
        <source>Select the key that will output when this action is triggered.</source>
        <translation>Wählen Sie die Taste, die beim Auslösen dieser Aktion gesendet wird.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Mouse Sensitivity</source>
        <translation>Mausempfindlichkeit</translation>
    </message>
    <message>
        <source>Scroll Sensitivity</source>
        <translation>Scrollempfindlichkeit</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>In Pointer mode, faster values allow the cursor to cover a larger area of the screen, but may reduce precision when keeping the cursor still.
In Joystick mode, this setting adjusts cursor movement speed.</source>
        <translation>Im Zeigermodus erreicht der Mauszeiger mit schnelleren Werten einen größeren Bereich des Bildschirms, lässt sich aber schwerer ruhig halten.
Im Joystick-Modus stellt diese Einstellung die Geschwindigkeit des Mauszeigers ein.</translation>
    </message>
    <message>
        <source>Invert Scroll</source>
        <translation>Scrollrichtung umkehren</translation>
    </message>
    <message>
        <source>Enable to invert the scroll direction, typically needed for iOS devices. Disable for all other device types.</source>
        <translation>Einschalten, um die Scrollrichtung umzukehren (meist für iOS-Geräte nötig). Für alle anderen Geräte ausschalten.</translation>
    </message>
    <message>
        <source>No compatible tracers found.</source>
        <translation>Keine passenden Tracer gefunden.</translation>
    </message>
    <message>
        <source>Tracer not found</source>
        <translation>Tracer nicht gefunden</translation>
    </message>
    <message>
        <source>Bluetooth Device %1</source>
        <translation>Bluetooth-Gerät %1</translation>
    </message>
    <message>
        <source>Action deleted.</source>
        <translation>Aktion gelöscht.</translation>
    </message>
</context>
<context>
    <name>ConnectActions</name>
    <message>
        <source>General Actions</source>
        <translation>Allgemeine Aktionen</translation>
    </message>
    <message>
        <source>Device %1 Actions</source>
        <translation>Aktionen von Gerät %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1 Inactive Action</source>
        <translation>%1 inaktive Aktion</translation>
    </message>
    <message>
        <source>%1 Inactive Actions</source>
        <translation>%1 inaktive Aktionen</translation>
    </message>
</context>
<context>
    <name>DeviceInfoStrings</name>
    <message>
        <source>Assign Actions</source>
        <translation>Aktionen zuweisen</translation>
    </message>
    <message>
        <source>Link gestures to specific actions to control your target devices.</source>
        <translation>Verknüpfen Sie Gesten mit Aktionen, um Ihre Zielgeräte zu steuern.</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Battery Level</source>
        <translation>Akkustand</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Check For Firmware Update</source>
        <translation>Nach Firmware-Update suchen</translation>
    </message>
    <message>
        <source>Reset Device Settings</source>
        <translation>Geräteeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Firmware update is available.</source>
        <translation>Ein Firmware-Update ist verfügbar.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Up To Date</source>
        <translation>Auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Firmware is up to date.</source>
        <translation>Die Firmware ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Battery Level Unknown</source>
        <translation>Akkustand unbekannt</translation>
    </message>
    <message>
        <source>The battery level of the device could not be read. Update only if the device is charged to at least 25 %.</source>
        <translation>Der Akkustand des Geräts konnte nicht gelesen werden. Aktualisieren Sie nur, wenn das Gerät zu mindestens 25 % geladen ist.</translation>
    </message>
    <message>
        <source>Update In Progress</source>
        <translation>Update läuft</translation>
    </message>
    <message>
        <source>Do not turn off the Vantor device. Keep the app open during the update. This update will take 1–2 minutes.</source>
        <translation>Schalten Sie das Vantor-Gerät nicht aus. Lassen Sie die App während des Updates geöffnet. Das Update dauert 1–2 Minuten.</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Update-Fehler</translation>
    </message>
    <message>
        <source>Update Canceled</source>
        <translation>Update abgebrochen</translation>
    </message>
    <message>
        <source>Update Complete</source>
        <translation>Update abgeschlossen</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>All device settings will be reset to default values.</source>
        <translation>Alle Geräteeinstellungen werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>User Feedback</source>
        <translation>Rückmeldungen</translation>
    </message>
    <message>
        <source>Volume Level</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Tracer Indicators</source>
        <translation>Tracer-Anzeigen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Tracer Indicators, unknown</source>
        <translation>Tracer-Anzeigen, unbekannt</translation>
    </message>
    <message>
        <source>Turn off and on the device. All lights will flash for approximately 20-30 seconds. The device will then automatically resume normal operation.</source>
        <translation>Schalten Sie das Gerät aus und wieder ein. Alle Leuchten blinken etwa 20–30 Sekunden lang. Danach arbeitet das Gerät von selbst normal weiter.</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Download abgebrochen</translation>
    </message>
    <message>
        <source>Update %1 % complete</source>
        <translation>Update zu %1 % abgeschlossen</translation>
    </message>
</context>
<context>
    <name>DisplayStrings</name>
    <message>
        <source>Display Settings</source>
        <translation>Anzeigeeinstellungen</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Darker text, stronger outlines and clearer highlights.</source>
        <translation>Dunklerer Text, kräftigere Umrisse und deutlichere Hervorhebungen.</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Larger text makes rows taller; screens scroll to show everything.</source>
        <translation>Größerer Text macht Zeilen höher; die Bildschirme scrollen, damit alles sichtbar bleibt.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>FileDialogOpener</name>
    <message>
        <source>File Dialog Unavailable</source>
        <translation>Dateiauswahl nicht verfügbar</translation>
    </message>
    <message>
        <source>The file dialog cannot be shown because a part of Vantor Setup is missing. Reinstall Vantor Setup and try again.</source>
        <translation>Die Dateiauswahl kann nicht angezeigt werden, weil ein Teil von Vantor Setup fehlt. Installieren Sie Vantor Setup neu und versuchen Sie es noch einmal.</translation>
    </message>
</context>
<context>
    <name>FirmwareErrors</name>
    <message>
        <source>The firmware update was unsuccessful (error code %1): %2. Please try the update again. If errors continue to occur, contact Vantor for support at %3.</source>
        <translation>Das Firmware-Update ist fehlgeschlagen (Fehlercode %1): %2. Bitte versuchen Sie das Update erneut. Wenn weiterhin Fehler auftreten, wenden Sie sich an den Vantor-Support unter %3.</translation>
    </message>
    <message>
        <source>Missing server challenge data</source>
        <translation>Die Challenge-Daten des Servers fehlen</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Authentication request</source>
        <translation>Authentifizierungsanfrage</translation>
    </message>
    <message>
        <source>Firmware download failed</source>
        <translation>Firmware-Download fehlgeschlagen</translation>
    </message>
    <message>
        <source>Server challenge request failed (HTTP %1)</source>
        <translation>Anfrage nach der Server-Challenge fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Authentication request failed (HTTP %1)</source>
        <translation>Authentifizierungsanfrage fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Firmware download failed (HTTP %1)</source>
        <translation>Firmware-Download fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Missing required key</source>
        <translation>Erforderlicher Schlüssel fehlt</translation>
    </message>
    <message>
        <source>Server challenge value %1 is a %2, not a text</source>
        <translation>Der Wert %1 der Server-Challenge ist vom Typ %2, nicht Text</translation>
    </message>
    <message>
        <source>Missing authentication data in response</source>
        <translation>Authentifizierungsdaten fehlen in der Antwort</translation>
    </message>
    <message>
        <source>Missing encrypted firmware in response</source>
        <translation>Verschlüsselte Firmware fehlt in der Antwort</translation>
    </message>
    <message>
        <source>Unexpected firmware payload type</source>
        <translation>Unerwarteter Typ der Firmware-Daten</translation>
    </message>
    <message>
        <source>Encrypted firmware text is not a JSON object of the expected form</source>
        <translation>Der Text der verschlüsselten Firmware ist kein JSON-Objekt der erwarteten Form</translation>
    </message>
    <message>
        <source>Firmware service response is nested too deeply</source>
        <translation>Die Antwort des Firmware-Dienstes ist zu tief verschachtelt</translation>
    </message>
    <message>
        <source>Firmware service response is not valid JSON</source>
        <translation>Die Antwort des Firmware-Dienstes ist kein gültiges JSON</translation>
    </message>
    <message>
        <source>Firmware service response is not valid UTF-8</source>
        <translation>Die Antwort des Firmware-Dienstes ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>Firmware service response is not a JSON object</source>
        <translation>Die Antwort des Firmware-Dienstes ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>Firmware service response is larger than allowed</source>
        <translation>Die Antwort des Firmware-Dienstes ist größer als erlaubt</translation>
    </message>
    <message>
        <source>Firmware service connection timed out</source>
        <translation>Zeitüberschreitung bei der Verbindung zum Firmware-Dienst</translation>
    </message>
    <message>
        <source>Firmware service redirect refused</source>
        <translation>Umleitung des Firmware-Dienstes abgelehnt</translation>
    </message>
    <message>
        <source>Firmware service request failed</source>
        <translation>Anfrage an den Firmware-Dienst fehlgeschlagen</translation>
    </message>
    <message>
        <source>Firmware service request was abandoned</source>
        <translation>Die Anfrage an den Firmware-Dienst wurde aufgegeben</translation>
    </message>
    <message>
        <source>Server challenge TTL expired</source>
        <translation>Die Gültigkeit der Server-Challenge ist abgelaufen</translation>
    </message>
    <message>
        <source>Authentication TTL expired</source>
        <translation>Die Gültigkeit der Authentifizierung ist abgelaufen</translation>
    </message>
    <message>
        <source>Server challenge salt or message is not valid base64</source>
        <translation>Salt oder Nachricht der Server-Challenge ist kein gültiges Base64</translation>
    </message>
    <message>
        <source>Server challenge signing failed (RSLT=%1)</source>
        <translation>Signieren der Server-Challenge fehlgeschlagen (RSLT=%1)</translation>
    </message>
    <message>
        <source>Server challenge response missing S field</source>
        <translation>In der Antwort auf die Server-Challenge fehlt das Feld S</translation>
    </message>
    <message>
        <source>Server challenge response missing SO or SG field</source>
        <translation>In der Antwort auf die Server-Challenge fehlt das Feld SO oder SG</translation>
    </message>
    <message>
        <source>Authentication challenge failed (RSLT=%1)</source>
        <translation>Authentifizierungs-Challenge fehlgeschlagen (RSLT=%1)</translation>
    </message>
    <message>
        <source>Authentication signature failed (RSLT=%1)</source>
        <translation>Authentifizierungssignatur fehlgeschlagen (RSLT=%1)</translation>
    </message>
    <message>
        <source>Auth challenge response missing A field</source>
        <translation>In der Antwort auf die Authentifizierungs-Challenge fehlt das Feld A</translation>
    </message>
    <message>
        <source>Auth challenge response missing SO or AM field</source>
        <translation>In der Antwort auf die Authentifizierungs-Challenge fehlt das Feld SO oder AM</translation>
    </message>
    <message>
        <source>Device encryption setup failed with code %1</source>
        <translation>Einrichtung der Verschlüsselung im Gerät fehlgeschlagen mit Code %1</translation>
    </message>
    <message>
        <source>Invalid encryption setup response</source>
        <translation>Ungültige Antwort auf die Einrichtung der Verschlüsselung</translation>
    </message>
    <message>
        <source>Missing device info</source>
        <translation>Geräteinformationen fehlen</translation>
    </message>
    <message>
        <source>Missing firmware version</source>
        <translation>Firmware-Version fehlt</translation>
    </message>
    <message>
        <source>Missing firmware payload</source>
        <translation>Firmware-Daten fehlen</translation>
    </message>
    <message>
        <source>Missing nonce in firmware payload</source>
        <translation>Nonce fehlt in den Firmware-Daten</translation>
    </message>
    <message>
        <source>Missing data array in firmware payload</source>
        <translation>Datenfeld fehlt in den Firmware-Daten</translation>
    </message>
    <message>
        <source>Missing tag in firmware payload</source>
        <translation>Tag fehlt in den Firmware-Daten</translation>
    </message>
    <message>
        <source>Invalid chunk in firmware payload</source>
        <translation>Ungültiger Block in den Firmware-Daten</translation>
    </message>
    <message>
        <source>Firmware chunk data is a %1, not a text</source>
        <translation>Die Daten eines Firmware-Blocks sind vom Typ %1, nicht Text</translation>
    </message>
    <message>
        <source>Firmware chunk data is not valid base64</source>
        <translation>Die Daten eines Firmware-Blocks sind kein gültiges Base64</translation>
    </message>
    <message>
        <source>Init failed with RSLT=%1</source>
        <translation>Start der Übertragung fehlgeschlagen mit RSLT=%1</translation>
    </message>
    <message>
        <source>Chunk #%1 window %2 failed</source>
        <translation>Block %1, Fenster %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Chunk #%1 window %2 response parse error</source>
        <translation>Antwort auf Block %1, Fenster %2 nicht lesbar</translation>
    </message>
    <message>
        <source>The device did not answer in time</source>
        <translation>Das Gerät hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The device did not answer the start of the firmware transfer in time</source>
        <translation>Das Gerät hat auf den Start der Firmware-Übertragung nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The device did not acknowledge the firmware data in time</source>
        <translation>Das Gerät hat die Firmware-Daten nicht rechtzeitig bestätigt</translation>
    </message>
    <message>
        <source>The Bluetooth connection is too small for firmware data messages</source>
        <translation>Die Bluetooth-Verbindung ist zu klein für Firmware-Datennachrichten</translation>
    </message>
</context>
<context>
    <name>FirmwareFlow</name>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>%1:%2 left</source>
        <translation>noch %1:%2</translation>
    </message>
</context>
<context>
    <name>GestureTitles</name>
    <message>
        <source>Double Gesture</source>
        <translation>Doppelgeste</translation>
    </message>
    <message>
        <source>Triple Gesture</source>
        <translation>Dreifachgeste</translation>
    </message>
    <message>
        <source>Single Gesture</source>
        <translation>Einzelgeste</translation>
    </message>
</context>
<context>
    <name>GuideStrings</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Opens the user guide in your web browser.</source>
        <translation>Öffnet das Benutzerhandbuch in Ihrem Webbrowser.</translation>
    </message>
</context>
<context>
    <name>HistorySources</name>
    <message>
        <source>Configure Gesture</source>
        <translation>Geste konfigurieren</translation>
    </message>
    <message>
        <source>Configure Actions</source>
        <translation>Aktionen konfigurieren</translation>
    </message>
    <message>
        <source>Configure Jack</source>
        <translation>Klinke konfigurieren</translation>
    </message>
    <message>
        <source>Configure Tracer</source>
        <translation>Tracer konfigurieren</translation>
    </message>
    <message>
        <source>Hub Settings</source>
        <translation>Hub-Einstellungen</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Reset Device Settings</source>
        <translation>Geräteeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Restore a Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Reset Gesture Settings</source>
        <translation>Gesteneinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Jack Settings</source>
        <translation>Klinkeneinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Revert Tried Settings</source>
        <translation>Getestete Einstellungen zurücknehmen</translation>
    </message>
    <message>
        <source>Keep Tried Settings</source>
        <translation>Getestete Einstellungen beibehalten</translation>
    </message>
    <message>
        <source>Undo Change %1</source>
        <translation>Änderung %1 rückgängig machen</translation>
    </message>
    <message>
        <source>Go Back to Change %1</source>
        <translation>Zurück zu Änderung %1</translation>
    </message>
    <message>
        <source>Apply Profile %1</source>
        <translation>Profil %1 anwenden</translation>
    </message>
    <message>
        <source>Import Profile %1</source>
        <translation>Profil %1 importieren</translation>
    </message>
    <message>
        <source>Reset Actions of %1</source>
        <translation>Aktionen von %1 zurücksetzen</translation>
    </message>
    <message>
        <source>Reset %1</source>
        <translation>%1 zurücksetzen</translation>
    </message>
</context>
<context>
    <name>HistoryStrings</name>
    <message>
        <source>Change History</source>
        <translation>Änderungsverlauf</translation>
    </message>
    <message>
        <source>Every change the device took, newest first. Choose one to see all its settings, undo it or go back to it.</source>
        <translation>Jede Änderung, die das Gerät übernommen hat, die neueste zuerst. Wählen Sie eine aus, um alle ihre Einstellungen zu sehen, sie rückgängig zu machen oder zu ihr zurückzukehren.</translation>
    </message>
    <message>
        <source>No changes of this device are on record yet.</source>
        <translation>Für dieses Gerät sind noch keine Änderungen verzeichnet.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Undo This Change</source>
        <translation>Diese Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Go Back to This Point</source>
        <translation>Zu diesem Stand zurückkehren</translation>
    </message>
    <message>
        <source>Undo writes back the settings from before this change, except those changed again since.</source>
        <translation>Rückgängig machen schreibt die Einstellungen von vor dieser Änderung zurück, außer denen, die seither erneut geändert wurden.</translation>
    </message>
    <message>
        <source>Go back makes the device hold what it held just after this change. You see the changes before anything is written.</source>
        <translation>Beim Zurückkehren erhält das Gerät die Einstellungen, die es direkt nach dieser Änderung hatte. Sie sehen die Änderungen, bevor etwas geschrieben wird.</translation>
    </message>
    <message>
        <source>This change is no longer in the device&apos;s history.</source>
        <translation>Diese Änderung ist nicht mehr im Verlauf des Geräts.</translation>
    </message>
    <message>
        <source>Undoing this change writes the following:</source>
        <translation>Das Rückgängigmachen dieser Änderung schreibt Folgendes:</translation>
    </message>
    <message>
        <source>Going back to this point writes the following:</source>
        <translation>Das Zurückkehren zu diesem Stand schreibt Folgendes:</translation>
    </message>
    <message>
        <source>Left as they are (changed again since):</source>
        <translation>Bleiben, wie sie sind (seither erneut geändert):</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
</context>
<context>
    <name>HomeDevices</name>
    <message>
        <source>Unknown Device</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
</context>
<context>
    <name>OneScreenStrings</name>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Lang</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Adjust action durations.</source>
        <translation>Passen Sie die Dauer der Aktionen an.</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Single Gesture</source>
        <translation>Einzelgeste</translation>
    </message>
    <message>
        <source>Double Gesture</source>
        <translation>Doppelgeste</translation>
    </message>
    <message>
        <source>Triple Gesture</source>
        <translation>Dreifachgeste</translation>
    </message>
    <message>
        <source> duration</source>
        <translation> (Dauer)</translation>
    </message>
    <message>
        <source>Configure Gesture</source>
        <translation>Geste konfigurieren</translation>
    </message>
    <message>
        <source>Gesture Behavior</source>
        <translation>Gestenverhalten</translation>
    </message>
    <message>
        <source>(Coming Soon)</source>
        <translation>(Demnächst)</translation>
    </message>
    <message>
        <source> triggers an action immediately following any movement.</source>
        <translation> löst direkt nach jeder Bewegung eine Aktion aus.</translation>
    </message>
    <message>
        <source> lets you assign different actions for single, double, and triple gestures.</source>
        <translation> erlaubt verschiedene Aktionen für Einzel-, Doppel- und Dreifachgesten.</translation>
    </message>
    <message>
        <source> enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop.</source>
        <translation> ermöglicht Aktionen abhängig von Ihrer Geste. Empfohlen für fortgeschrittene Steuerung wie Wischen, Scrollen und Ziehen und Ablegen.</translation>
    </message>
    <message>
        <source>Duration Between Gestures</source>
        <translation>Pause zwischen Gesten</translation>
    </message>
    <message>
        <source>Sets the duration after a gesture is recognized before detecting another gesture.</source>
        <translation>Legt fest, wie lange nach einer erkannten Geste gewartet wird, bevor eine weitere Geste erkannt wird.</translation>
    </message>
    <message>
        <source>Sensitivity Range</source>
        <translation>Empfindlichkeitsbereich</translation>
    </message>
    <message>
        <source>Change </source>
        <translation>Bereich </translation>
    </message>
    <message>
        <source> range to:</source>
        <translation> ändern in:</translation>
    </message>
    <message>
        <source> - if gestures are not detected on the highest sensitivity level.</source>
        <translation> – wenn Gesten auf der höchsten Empfindlichkeitsstufe nicht erkannt werden.</translation>
    </message>
    <message>
        <source> - if unintended gestures are still detected on the lowest level.</source>
        <translation> – wenn auf der niedrigsten Stufe noch unbeabsichtigte Gesten erkannt werden.</translation>
    </message>
    <message>
        <source>Motion Type</source>
        <translation>Bewegungsart</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source> is recommended for most cases. If auto is unreliable, select:</source>
        <translation> wird für die meisten Fälle empfohlen. Wenn Auto unzuverlässig ist, wählen Sie:</translation>
    </message>
    <message>
        <source> for straight motion such as a shoulder raise</source>
        <translation> für gerade Bewegungen wie das Heben der Schulter</translation>
    </message>
    <message>
        <source> for swinging, tilting, or flexing motions such as a head tilt or finger flexion.</source>
        <translation> für schwingende, kippende oder beugende Bewegungen wie eine Kopfneigung oder das Beugen eines Fingers.</translation>
    </message>
    <message>
        <source>Reset Gesture Settings</source>
        <translation>Gesteneinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>All gesture settings will be reset to default values.</source>
        <translation>Alle Gesteneinstellungen werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Klinkenbuchse</translation>
    </message>
    <message>
        <source>Assign a switch action to a gesture.</source>
        <translation>Weisen Sie einer Geste eine Schalteraktion zu.</translation>
    </message>
    <message>
        <source>Switch Actions</source>
        <translation>Schalteraktionen</translation>
    </message>
    <message>
        <source>Short Press</source>
        <translation>Kurzer Druck</translation>
    </message>
    <message>
        <source>Long Press</source>
        <translation>Langer Druck</translation>
    </message>
    <message>
        <source>Modify duration of a switch as recommended by the manufacturer of the specialty equipment.</source>
        <translation>Ändern Sie die Dauer eines Schalters nach der Empfehlung des Herstellers des Spezialgeräts.</translation>
    </message>
    <message>
        <source>Reset Jack Settings</source>
        <translation>Klinkeneinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Jack actions and settings will be reset to default values.</source>
        <translation>Die Aktionen und Einstellungen der Klinkenbuchse werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Assign an action to a gesture.</source>
        <translation>Weisen Sie einer Geste eine Aktion zu.</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>All Actions</source>
        <translation>Alle Aktionen</translation>
    </message>
    <message>
        <source>No Action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Single Click</source>
        <translation>Einfachklick</translation>
    </message>
    <message>
        <source>Double Click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Keystroke</source>
        <translation>Tastendruck</translation>
    </message>
    <message>
        <source>Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures.</source>
        <translation>Verlängern Sie die Dauer einer Aktion, wenn Ihr Zielgerät sie nicht erkennt. Verkürzen Sie eine Dauer, damit Gesten schneller wirken.</translation>
    </message>
    <message>
        <source>Reset Bluetooth Device Settings</source>
        <translation>Bluetooth-Geräteeinstellungen zurücksetzen</translation>
    </message>
</context>
<context>
    <name>ProfileChangeTexts</name>
    <message>
        <source>Gesture Behavior</source>
        <translation>Gestenverhalten</translation>
    </message>
    <message>
        <source>Body Part</source>
        <translation>Körperteil</translation>
    </message>
    <message>
        <source>Motion Type</source>
        <translation>Bewegungsart</translation>
    </message>
    <message>
        <source>Gesture Sensitivity</source>
        <translation>Gestenempfindlichkeit</translation>
    </message>
    <message>
        <source>Single Gesture</source>
        <translation>Einzelgeste</translation>
    </message>
    <message>
        <source>Double Gesture</source>
        <translation>Doppelgeste</translation>
    </message>
    <message>
        <source>Triple Gesture</source>
        <translation>Dreifachgeste</translation>
    </message>
    <message>
        <source>Single Click Duration</source>
        <translation>Dauer Einfachklick</translation>
    </message>
    <message>
        <source>Double Click Duration</source>
        <translation>Dauer Doppelklick</translation>
    </message>
    <message>
        <source>Keystroke Duration</source>
        <translation>Dauer Tastendruck</translation>
    </message>
    <message>
        <source>Keypress Duration</source>
        <translation>Dauer Tastendruck (Taste)</translation>
    </message>
    <message>
        <source>Single Activation</source>
        <translation>Einzelauslösung</translation>
    </message>
    <message>
        <source>Double Activation</source>
        <translation>Doppelauslösung</translation>
    </message>
    <message>
        <source>Triple Activation</source>
        <translation>Dreifachauslösung</translation>
    </message>
    <message>
        <source>Short Switch Duration</source>
        <translation>Dauer kurzer Schalterdruck</translation>
    </message>
    <message>
        <source>Long Switch Duration</source>
        <translation>Dauer langer Schalterdruck</translation>
    </message>
    <message>
        <source>Volume Level</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Tracer Indicators</source>
        <translation>Tracer-Anzeigen</translation>
    </message>
    <message>
        <source>Mouse Sensitivity</source>
        <translation>Mausempfindlichkeit</translation>
    </message>
    <message>
        <source>Scroll Sensitivity</source>
        <translation>Scrollempfindlichkeit</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Preset Threshold</source>
        <translation>Voreingestellte Schwelle</translation>
    </message>
    <message>
        <source>Gesture Processing</source>
        <translation>Gestenverarbeitung</translation>
    </message>
    <message>
        <source>Tilt Up</source>
        <translation>Nach oben neigen</translation>
    </message>
    <message>
        <source>Tilt Down</source>
        <translation>Nach unten neigen</translation>
    </message>
    <message>
        <source>Tilt Left</source>
        <translation>Nach links neigen</translation>
    </message>
    <message>
        <source>Tilt Right</source>
        <translation>Nach rechts neigen</translation>
    </message>
    <message>
        <source>Turn Left</source>
        <translation>Drehung links</translation>
    </message>
    <message>
        <source>Turn Right</source>
        <translation>Drehung rechts</translation>
    </message>
    <message>
        <source>Invert Scroll</source>
        <translation>Scrollrichtung umkehren</translation>
    </message>
    <message>
        <source>Deadzone X Axis</source>
        <translation>Totzone X-Achse</translation>
    </message>
    <message>
        <source>Deadzone Y Axis</source>
        <translation>Totzone Y-Achse</translation>
    </message>
    <message>
        <source>Deadzone X Center</source>
        <translation>Totzone X-Mitte</translation>
    </message>
    <message>
        <source>Deadzone Y Center</source>
        <translation>Totzone Y-Mitte</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Tracer</source>
        <translation>Tracer</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Hold Time</source>
        <translation>Haltezeit</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Auslösung</translation>
    </message>
    <message>
        <source>Input Number</source>
        <translation>Eingangsnummer</translation>
    </message>
    <message>
        <source>Output Number</source>
        <translation>Ausgangsnummer</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht gesetzt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>Tracer %1</source>
        <translation>Tracer %1</translation>
    </message>
    <message>
        <source>General Actions</source>
        <translation>Allgemeine Aktionen</translation>
    </message>
    <message>
        <source>General Advanced Settings</source>
        <translation>Allgemeine erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Device %1 Actions</source>
        <translation>Aktionen von Gerät %1</translation>
    </message>
    <message>
        <source>Device %1 Advanced Settings</source>
        <translation>Erweiterte Einstellungen von Gerät %1</translation>
    </message>
    <message>
        <source>Configure Gesture</source>
        <translation>Geste konfigurieren</translation>
    </message>
    <message>
        <source>Gesture Advanced Settings</source>
        <translation>Erweiterte Gesteneinstellungen</translation>
    </message>
    <message>
        <source>Bluetooth Device %1</source>
        <translation>Bluetooth-Gerät %1</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Klinkenbuchse</translation>
    </message>
    <message>
        <source>Hub Settings</source>
        <translation>Hub-Einstellungen</translation>
    </message>
    <message>
        <source>%1 Range of Motion</source>
        <translation>%1 – Bewegungsumfang</translation>
    </message>
    <message>
        <source>Switch %1 Key</source>
        <translation>Taste von Schalter %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Action %1, %2</source>
        <translation>Aktion %1, %2</translation>
    </message>
    <message>
        <source>Motion Type (%1)</source>
        <translation>Bewegungsart (%1)</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>Settings will be written again</source>
        <translation>Die Einstellungen werden erneut geschrieben</translation>
    </message>
    <message>
        <source>Duration Between Gestures</source>
        <translation>Pause zwischen Gesten</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
</context>
<context>
    <name>S:</name>
    <message>
        <source></source>
        <comment>QDate formats of a change&apos;s day, without and with its year.</comment>
        <translation></translation>
    </message>
</context>
<context>
    <name>SaveButton</name>
    <message>
        <source>%1, saving</source>
        <translation>%1, wird gespeichert</translation>
    </message>
</context>
<context>
    <name>SettingsTrial</name>
    <message>
        <source>Another program is trying a change on %1. Try again once that change is kept or reverted.</source>
        <translation>Ein anderes Programm testet gerade eine Änderung an %1. Versuchen Sie es erneut, sobald diese Änderung beibehalten oder zurückgesetzt ist.</translation>
    </message>
    <message>
        <source>A change tried earlier on %1 was never kept or reverted. Connect to the device again to answer for it first.</source>
        <translation>Eine früher an %1 getestete Änderung wurde nie beibehalten oder zurückgesetzt. Verbinden Sie sich erneut mit dem Gerät, um zuerst darüber zu entscheiden.</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>clicks the left mouse button</source>
        <translation>klickt die linke Maustaste</translation>
    </message>
    <message>
        <source>clicks the middle mouse button</source>
        <translation>klickt die mittlere Maustaste</translation>
    </message>
    <message>
        <source>clicks the right mouse button</source>
        <translation>klickt die rechte Maustaste</translation>
    </message>
    <message>
        <source>double-clicks the left mouse button</source>
        <translation>doppelklickt die linke Maustaste</translation>
    </message>
    <message>
        <source>double-clicks the middle mouse button</source>
        <translation>doppelklickt die mittlere Maustaste</translation>
    </message>
    <message>
        <source>double-clicks the right mouse button</source>
        <translation>doppelklickt die rechte Maustaste</translation>
    </message>
    <message>
        <source>holds the left mouse button down</source>
        <translation>hält die linke Maustaste gedrückt</translation>
    </message>
    <message>
        <source>holds the middle mouse button down</source>
        <translation>hält die mittlere Maustaste gedrückt</translation>
    </message>
    <message>
        <source>holds the right mouse button down</source>
        <translation>hält die rechte Maustaste gedrückt</translation>
    </message>
    <message>
        <source>presses or releases the left mouse button, in turn</source>
        <translation>drückt die linke Maustaste oder lässt sie los, im Wechsel</translation>
    </message>
    <message>
        <source>presses or releases the middle mouse button, in turn</source>
        <translation>drückt die mittlere Maustaste oder lässt sie los, im Wechsel</translation>
    </message>
    <message>
        <source>presses or releases the right mouse button, in turn</source>
        <translation>drückt die rechte Maustaste oder lässt sie los, im Wechsel</translation>
    </message>
    <message>
        <source>turns scrolling on or off</source>
        <translation>schaltet das Scrollen ein oder aus</translation>
    </message>
    <message>
        <source>moves the mouse pointer</source>
        <translation>bewegt den Mauszeiger</translation>
    </message>
    <message>
        <source>pauses or resumes the device</source>
        <translation>pausiert das Gerät oder setzt es fort</translation>
    </message>
    <message>
        <source>switches to the next host</source>
        <translation>wechselt zum nächsten Host</translation>
    </message>
    <message>
        <source>puts the device to sleep</source>
        <translation>versetzt das Gerät in den Ruhezustand</translation>
    </message>
    <message>
        <source>does nothing</source>
        <translation>tut nichts</translation>
    </message>
    <message>
        <source>types the letter %1</source>
        <translation>tippt den Buchstaben %1</translation>
    </message>
    <message>
        <source>types the digit %1</source>
        <translation>tippt die Ziffer %1</translation>
    </message>
    <message>
        <source>presses the %1 key</source>
        <translation>drückt die Taste „%1“</translation>
    </message>
    <message>
        <source>acts as “%1”</source>
        <translation>wirkt als „%1“</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Bluetooth Device %1: %2</source>
        <translation>Bluetooth-Gerät %1: %2</translation>
    </message>
    <message>
        <source>gives a short switch press</source>
        <translation>gibt einen kurzen Schalterdruck</translation>
    </message>
    <message>
        <source>gives a long switch press</source>
        <translation>gibt einen langen Schalterdruck</translation>
    </message>
    <message>
        <source>Setup Sheet: %1</source>
        <translation>Einrichtungsblatt: %1</translation>
    </message>
    <message>
        <source>Gestures</source>
        <translation>Gesten</translation>
    </message>
    <message>
        <source>Tracers</source>
        <translation>Tracer</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (not in use in the tracer&apos;s mode)</source>
        <translation>%1 (im Modus des Tracers nicht aktiv)</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>host without a name (%1)</source>
        <translation>Host ohne Namen (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>cancels the body&apos;s own movement for a proportional tracer</source>
        <translation>gleicht die Bewegung des Körpers für einen proportionalen Tracer aus</translation>
    </message>
    <message>
        <source>the pointer follows its tilt, and gestures trigger actions</source>
        <translation>der Zeiger folgt seiner Neigung, und Gesten lösen Aktionen aus</translation>
    </message>
    <message>
        <source>gestures trigger actions</source>
        <translation>Gesten lösen Aktionen aus</translation>
    </message>
    <message>
        <source>the pointer follows its tilt</source>
        <translation>der Zeiger folgt seiner Neigung</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>%1 (%2), %3: %4</source>
        <translation>%1 (%2), %3: %4</translation>
    </message>
    <message>
        <source>%1, by %2</source>
        <translation>%1, per %2</translation>
    </message>
    <message>
        <source>%1; %2: %3</source>
        <translation>%1; %2: %3</translation>
    </message>
    <message>
        <source>%1, page %2 of %3</source>
        <translation>%1, Seite %2 von %3</translation>
    </message>
</context>
<context>
    <name>SharingStrings</name>
    <message>
        <source>Print Setup Sheet</source>
        <translation>Einrichtungsblatt drucken</translation>
    </message>
    <message>
        <source>Save Support Report</source>
        <translation>Supportbericht speichern</translation>
    </message>
    <message>
        <source>Copy Support Report</source>
        <translation>Supportbericht kopieren</translation>
    </message>
    <message>
        <source>What the device does, as the sheet shows it. Print it or save it as a PDF file.</source>
        <translation>Was das Gerät tut, wie es das Blatt zeigt. Drucken Sie es oder speichern Sie es als PDF-Datei.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Als PDF speichern…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Setup sheet</source>
        <translation>Einrichtungsblatt</translation>
    </message>
    <message>
        <source>Save Setup Sheet</source>
        <translation>Einrichtungsblatt speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Setup sheet saved</source>
        <translation>Einrichtungsblatt gespeichert</translation>
    </message>
    <message>
        <source>Setup sheet sent to the printer</source>
        <translation>Einrichtungsblatt an den Drucker gesendet</translation>
    </message>
    <message>
        <source>Support Report</source>
        <translation>Supportbericht</translation>
    </message>
    <message>
        <source>This is all the report holds. Host names, the full serial number, addresses and your home folder are left out.</source>
        <translation>Das ist alles, was der Bericht enthält. Hostnamen, die vollständige Seriennummer, Adressen und Ihr Home-Ordner sind weggelassen.</translation>
    </message>
    <message>
        <source>Support report</source>
        <translation>Supportbericht</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Support report copied</source>
        <translation>Supportbericht kopiert</translation>
    </message>
    <message>
        <source>Support report saved</source>
        <translation>Supportbericht gespeichert</translation>
    </message>
    <message>
        <source>Saving Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
</context>
<context>
    <name>SwitchAccess</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation>Automatisches Abtasten</translation>
    </message>
    <message>
        <source>Step Scanning</source>
        <translation>Schrittweises Abtasten</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Mouse click</source>
        <translation>Mausklick</translation>
    </message>
</context>
<context>
    <name>SwitchAccessStrings</name>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Leave group</source>
        <translation>Gruppe verlassen</translation>
    </message>
    <message>
        <source>Scanning paused: press your switch to go on</source>
        <translation>Abtasten angehalten: Drücken Sie Ihren Schalter, um fortzufahren</translation>
    </message>
    <message>
        <source>Switch Access</source>
        <translation>Schaltersteuerung</translation>
    </message>
    <message>
        <source>Scanning</source>
        <translation>Abtasten</translation>
    </message>
    <message>
        <source>Scan Interval</source>
        <translation>Abtastintervall</translation>
    </message>
    <message>
        <source>Loops Before Pause</source>
        <translation>Durchläufe bis zur Pause</translation>
    </message>
    <message>
        <source>Extra Time on First Item</source>
        <translation>Zusatzzeit beim ersten Element</translation>
    </message>
    <message>
        <source>Hold Time</source>
        <translation>Haltezeit</translation>
    </message>
    <message>
        <source>Ignore Repeated Presses</source>
        <translation>Wiederholtes Drücken ignorieren</translation>
    </message>
    <message>
        <source>Select Switch</source>
        <translation>Auswahlschalter</translation>
    </message>
    <message>
        <source>Move Switch</source>
        <translation>Weiterschalter</translation>
    </message>
    <message>
        <source>Press your switch now</source>
        <translation>Drücken Sie jetzt Ihren Schalter</translation>
    </message>
    <message>
        <source>Automatic Scanning moves the highlight by itself; your switch activates what is highlighted. Step Scanning uses two switches: one moves, the other activates. A change goes back by itself unless you keep it.</source>
        <translation>Automatisches Abtasten bewegt die Markierung von selbst; Ihr Schalter aktiviert, was markiert ist. Schrittweises Abtasten nutzt zwei Schalter: einer bewegt, der andere aktiviert. Eine Änderung wird von selbst zurückgenommen, wenn Sie sie nicht behalten.</translation>
    </message>
</context>
<context>
    <name>TestPadStrings</name>
    <message>
        <source>Test
Actions</source>
        <translation>Aktionen
testen</translation>
    </message>
    <message>
        <source>Test Actions</source>
        <translation>Aktionen testen</translation>
    </message>
    <message>
        <source>Move or press your switch: this pad shows what the computer receives. While it is open, your actions do not reach the app&apos;s controls.</source>
        <translation>Bewegen Sie sich oder drücken Sie Ihren Schalter: Diese Testfläche zeigt, was der Computer empfängt. Solange sie offen ist, erreichen Ihre Aktionen die Bedienelemente der App nicht.</translation>
    </message>
    <message>
        <source>Stop Testing</source>
        <translation>Test beenden</translation>
    </message>
    <message>
        <source>Or hold Escape for 2 seconds. Testing also stops after 60 seconds without input.</source>
        <translation>Oder halten Sie Esc 2 Sekunden lang gedrückt. Der Test endet auch nach 60 Sekunden ohne Eingabe.</translation>
    </message>
    <message>
        <source>Keep holding Escape to stop testing…</source>
        <translation>Halten Sie Esc weiter gedrückt, um den Test zu beenden…</translation>
    </message>
    <message>
        <source>Shortcuts the system takes for itself (for example switching windows) do not reach this pad and cannot be shown.</source>
        <translation>Tastenkürzel, die das System selbst verwendet (zum Beispiel zum Wechseln der Fenster), erreichen diese Testfläche nicht und können nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Received Events</source>
        <translation>Empfangene Ereignisse</translation>
    </message>
    <message>
        <source>Nothing received yet.</source>
        <translation>Noch nichts empfangen.</translation>
    </message>
    <message>
        <source>Newest first</source>
        <translation>Neueste zuerst</translation>
    </message>
    <message>
        <source>Time since start</source>
        <translation>Zeit seit dem Start</translation>
    </message>
    <message>
        <source>Try your switch here</source>
        <translation>Schalter hier ausprobieren</translation>
    </message>
    <message>
        <source>Testing stopped.</source>
        <translation>Test beendet.</translation>
    </message>
    <message>
        <source>Testing stopped after %1 seconds without input.</source>
        <translation>Test nach %1 Sekunden ohne Eingabe beendet.</translation>
    </message>
    <message>
        <source>Speed: %1</source>
        <translation>Geschwindigkeit: %1</translation>
    </message>
    <message>
        <source>To stop, press Tab and then Space, or hold Escape for 2 seconds.</source>
        <translation>Drücken Sie zum Beenden Tab und dann die Leertaste, oder halten Sie Esc 2 Sekunden lang gedrückt.</translation>
    </message>
</context>
<context>
    <name>TextActionButton</name>
    <message>
        <source>%1, busy</source>
        <translation>%1, beschäftigt</translation>
    </message>
</context>
<context>
    <name>TracerStepSlider</name>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
</context>
<context>
    <name>TracerStrings</name>
    <message>
        <source>Configure Tracers</source>
        <translation>Tracer konfigurieren</translation>
    </message>
    <message>
        <source>Configure each tracer used for input control.</source>
        <translation>Konfigurieren Sie jeden Tracer, der zur Eingabe dient.</translation>
    </message>
    <message>
        <source>Configure the controller as a reference tracer to improve gesture detection by cancelling external motion artifacts.</source>
        <translation>Nutzen Sie den Controller als Referenz-Tracer, um die Gestenerkennung durch Ausgleich äußerer Bewegungen zu verbessern.</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Tracer not found</source>
        <translation>Tracer nicht gefunden</translation>
    </message>
    <message>
        <source>Tracer Location</source>
        <translation>Tracer-Position</translation>
    </message>
    <message>
        <source>Select where the tracer is located on the body.</source>
        <translation>Wählen Sie, wo am Körper der Tracer getragen wird.</translation>
    </message>
    <message>
        <source>Body Reference</source>
        <translation>Körperreferenz</translation>
    </message>
    <message>
        <source>Enable Body Reference</source>
        <translation>Körperreferenz einschalten</translation>
    </message>
    <message>
        <source>Enable the controller to be used as a reference to a proportional tracer for body tilt compensation.</source>
        <translation>Erlaubt, den Controller als Referenz für einen proportionalen Tracer zu nutzen, um Neigungen des Körpers auszugleichen.</translation>
    </message>
    <message>
        <source>Proportional Control</source>
        <translation>Proportionale Steuerung</translation>
    </message>
    <message>
        <source>Enable Proportional</source>
        <translation>Proportional einschalten</translation>
    </message>
    <message>
        <source>Enable proportional for mouse movement control.</source>
        <translation>Schalten Sie Proportional ein, um den Mauszeiger zu bewegen.</translation>
    </message>
    <message>
        <source>Set the range of motion for proportional mode.</source>
        <translation>Legen Sie den Bewegungsumfang für den proportionalen Modus fest.</translation>
    </message>
    <message>
        <source>Gesture Control</source>
        <translation>Gestensteuerung</translation>
    </message>
    <message>
        <source>Enable Gesture</source>
        <translation>Gesten einschalten</translation>
    </message>
    <message>
        <source>Enable gestures to trigger actions such as mouse clicks and keystrokes.</source>
        <translation>Schalten Sie Gesten ein, um Aktionen wie Mausklicks und Tastendrücke auszulösen.</translation>
    </message>
    <message>
        <source>Sensitivity Level</source>
        <translation>Empfindlichkeitsstufe</translation>
    </message>
    <message>
        <source>Higher sensitivities detect more subtle gestures. Lower sensitivities detect larger gestures.</source>
        <translation>Höhere Empfindlichkeiten erkennen feinere Gesten. Niedrigere Empfindlichkeiten erkennen größere Gesten.</translation>
    </message>
    <message>
        <source>Gesture Behavior</source>
        <translation>Gestenverhalten</translation>
    </message>
    <message>
        <source>Duration Between Gestures</source>
        <translation>Pause zwischen Gesten</translation>
    </message>
    <message>
        <source>Sets the duration after a gesture is recognized before detecting another gesture.</source>
        <translation>Legt fest, wie lange nach einer erkannten Geste gewartet wird, bevor eine weitere Geste erkannt wird.</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Lang</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Range of Motion</source>
        <translation>Bewegungsumfang</translation>
    </message>
    <message>
        <source>Range of
Motion</source>
        <translation>Bewegungs-
umfang</translation>
    </message>
    <message>
        <source>Set maximum angles for comfortable proportional body movement.

Note: These settings have no effect on mouse control in Pointer mode.</source>
        <translation>Legen Sie die größten Winkel für eine angenehme proportionale Körperbewegung fest.

Hinweis: Diese Einstellungen wirken sich im Zeigermodus nicht auf die Maussteuerung aus.</translation>
    </message>
    <message>
        <source>Tilt Up</source>
        <translation>Nach oben neigen</translation>
    </message>
    <message>
        <source>Tilt Down</source>
        <translation>Nach unten neigen</translation>
    </message>
    <message>
        <source>Tilt Left</source>
        <translation>Nach links neigen</translation>
    </message>
    <message>
        <source>Tilt Right</source>
        <translation>Nach rechts neigen</translation>
    </message>
    <message>
        <source>Tilt Up Deadzone</source>
        <translation>Totzone oben</translation>
    </message>
    <message>
        <source>Tilt Down Deadzone</source>
        <translation>Totzone unten</translation>
    </message>
    <message>
        <source>Tilt Left Deadzone</source>
        <translation>Totzone links</translation>
    </message>
    <message>
        <source>Tilt Right Deadzone</source>
        <translation>Totzone rechts</translation>
    </message>
    <message>
        <source>Up/Down Axial Deadzone</source>
        <translation>Achsen-Totzone oben/unten</translation>
    </message>
    <message>
        <source>Left/Right Axial Deadzone</source>
        <translation>Achsen-Totzone links/rechts</translation>
    </message>
    <message>
        <source>Motion Type</source>
        <translation>Bewegungsart</translation>
    </message>
    <message>
        <source>Sensitivity Range</source>
        <translation>Empfindlichkeitsbereich</translation>
    </message>
    <message>
        <source>Reset Tracer Settings</source>
        <translation>Tracer-Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>All tracer settings will be reset to default values.</source>
        <translation>Alle Tracer-Einstellungen werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source> triggers an action immediately following any movement.</source>
        <translation> löst direkt nach jeder Bewegung eine Aktion aus.</translation>
    </message>
    <message>
        <source> lets you assign different actions for single, double, and triple gestures.</source>
        <translation> erlaubt verschiedene Aktionen für Einzel-, Doppel- und Dreifachgesten.</translation>
    </message>
    <message>
        <source> enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop.</source>
        <translation> ermöglicht Aktionen abhängig von Ihrer Geste. Empfohlen für fortgeschrittene Steuerung wie Wischen, Scrollen und Ziehen und Ablegen.</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>tilt direction, short</comment>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>tilt direction, short</comment>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>tilt direction, short</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>tilt direction, short</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source> is recommended for most cases. If auto is unreliable, select:</source>
        <translation> wird für die meisten Fälle empfohlen. Wenn Auto unzuverlässig ist, wählen Sie:</translation>
    </message>
    <message>
        <source> - for straight motion such as a shoulder raise.</source>
        <translation> – für gerade Bewegungen wie das Heben der Schulter.</translation>
    </message>
    <message>
        <source> - for swinging, tilting, or flexing motions such as a head tilt or finger flexion.</source>
        <translation> – für schwingende, kippende oder beugende Bewegungen wie eine Kopfneigung oder das Beugen eines Fingers.</translation>
    </message>
    <message>
        <source>Change </source>
        <translation>Bereich </translation>
    </message>
    <message>
        <source> range to:</source>
        <translation> ändern in:</translation>
    </message>
    <message>
        <source> - if gestures are not detected on the highest sensitivity level.</source>
        <translation> – wenn Gesten auf der höchsten Empfindlichkeitsstufe nicht erkannt werden.</translation>
    </message>
    <message>
        <source> - if unintended gestures are still detected on the lowest level.</source>
        <translation> – wenn auf der niedrigsten Stufe noch unbeabsichtigte Gesten erkannt werden.</translation>
    </message>
    <message>
        <source>U</source>
        <comment>tilt direction, one letter</comment>
        <extracomment>The range-of-motion cell of tilting up: one letter for &quot;up&quot;, before its angle (&quot;U 20 deg&quot;).</extracomment>
        <translation>O</translation>
    </message>
    <message>
        <source>D</source>
        <comment>tilt direction, one letter</comment>
        <extracomment>The range-of-motion cell of tilting down: one letter for &quot;down&quot;, before its angle (&quot;D 20 deg&quot;).</extracomment>
        <translation>U</translation>
    </message>
    <message>
        <source>L</source>
        <comment>tilt direction, one letter</comment>
        <extracomment>The range-of-motion cell of tilting left: one letter for &quot;left&quot;, before its angle (&quot;L 20 deg&quot;).</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <comment>tilt direction, one letter</comment>
        <extracomment>The range-of-motion cell of tilting right: one letter for &quot;right&quot;, before its angle (&quot;R 20 deg&quot;).</extracomment>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>TracerValues</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 deg</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 Grad</translation>
    </message>
    <message>
        <source>up %1 degrees</source>
        <translation>oben %1 Grad</translation>
    </message>
    <message>
        <source>down %1 degrees</source>
        <translation>unten %1 Grad</translation>
    </message>
    <message>
        <source>left %1 degrees</source>
        <translation>links %1 Grad</translation>
    </message>
    <message>
        <source>right %1 degrees</source>
        <translation>rechts %1 Grad</translation>
    </message>
</context>
<context>
    <name>TransferStrings</name>
    <message>
        <source>Export Settings…</source>
        <translation>Einstellungen exportieren…</translation>
    </message>
    <message>
        <source>Import Settings…</source>
        <translation>Einstellungen importieren…</translation>
    </message>
    <message>
        <source>Restore Backup…</source>
        <translation>Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>Settings profiles (*.json)</source>
        <translation>Einstellungsprofile (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Settings exported</source>
        <translation>Einstellungen exportiert</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Applying these settings changes the following:</source>
        <translation>Das Übernehmen dieser Einstellungen ändert Folgendes:</translation>
    </message>
    <message>
        <source>The device already has these settings. Nothing needs to be written.</source>
        <translation>Das Gerät hat diese Einstellungen bereits. Es muss nichts geschrieben werden.</translation>
    </message>
    <message>
        <source>These settings cannot be applied:</source>
        <translation>Diese Einstellungen können nicht übernommen werden:</translation>
    </message>
    <message>
        <source>The current settings are saved as a backup first.</source>
        <translation>Die aktuellen Einstellungen werden zuerst gesichert.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>The app saves the device&apos;s settings before every reset, import and firmware update. Choose a backup to see what restoring it would change.</source>
        <translation>Die App sichert die Einstellungen des Geräts vor jedem Zurücksetzen, Import und Firmware-Update. Wählen Sie eine Sicherung, um zu sehen, was ihre Wiederherstellung ändern würde.</translation>
    </message>
    <message>
        <source>There are no backups of this device yet.</source>
        <translation>Von diesem Gerät gibt es noch keine Sicherungen.</translation>
    </message>
    <message>
        <source>Writing Settings</source>
        <translation>Einstellungen werden geschrieben</translation>
    </message>
    <message>
        <source>Keep the device near and the app open until all settings are written.</source>
        <translation>Lassen Sie das Gerät in der Nähe und die App geöffnet, bis alle Einstellungen geschrieben sind.</translation>
    </message>
    <message>
        <source>Settings Not Backed Up</source>
        <translation>Einstellungen nicht gesichert</translation>
    </message>
    <message>
        <source>Change Not Tried</source>
        <translation>Änderung nicht ausprobiert</translation>
    </message>
    <message>
        <source>%1
Nothing was changed.</source>
        <translation>%1
Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>TrialStrings</name>
    <message>
        <source>Put back: %1.</source>
        <translation>Zurückgesetzt: %1.</translation>
    </message>
    <message>
        <source>Left as they are (changed since the trial): %1.</source>
        <translation>Belassen (seit dem Test geändert): %1.</translation>
    </message>
    <message>
        <source>Nothing was put back: the device no longer holds the tried values.</source>
        <translation>Nichts wurde zurückgesetzt: Das Gerät hat die getesteten Werte nicht mehr.</translation>
    </message>
    <message>
        <source>Change Never Kept</source>
        <translation>Änderung nie beibehalten</translation>
    </message>
    <message>
        <source>A change tried on %1 was never kept.</source>
        <translation>Eine am %1 getestete Änderung wurde nie beibehalten.</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Beibehalten</translation>
    </message>
    <message>
        <source>Tried Change Not Readable</source>
        <translation>Getestete Änderung nicht lesbar</translation>
    </message>
    <message>
        <source>The record of a tried change could not be read. It was set aside as %1; the settings stay as they are.</source>
        <translation>Die Aufzeichnung einer getesteten Änderung konnte nicht gelesen werden. Sie wurde als %1 beiseitegelegt; die Einstellungen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Keep These Settings?</source>
        <translation>Diese Einstellungen beibehalten?</translation>
    </message>
    <message>
        <source>The device will return to its previous settings in %1 seconds unless you keep these.</source>
        <translation>Das Gerät kehrt in %1 Sekunden zu seinen vorherigen Einstellungen zurück, wenn Sie diese nicht beibehalten.</translation>
    </message>
    <message>
        <source>Keep Settings</source>
        <translation>Einstellungen beibehalten</translation>
    </message>
    <message>
        <source>Revert Now</source>
        <translation>Jetzt zurücksetzen</translation>
    </message>
    <message>
        <source>Restoring Previous Settings</source>
        <translation>Vorherige Einstellungen werden wiederhergestellt</translation>
    </message>
    <message>
        <source>The device is getting back the settings it held before.</source>
        <translation>Das Gerät erhält die Einstellungen zurück, die es vorher hatte.</translation>
    </message>
    <message>
        <source>Previous Settings Not Restored</source>
        <translation>Vorherige Einstellungen nicht wiederhergestellt</translation>
    </message>
    <message>
        <source>The device did not take its previous settings back. Trying again in %1 seconds.</source>
        <translation>Das Gerät hat seine vorherigen Einstellungen nicht übernommen. Neuer Versuch in %1 Sekunden.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Previous settings restored.</source>
        <translation>Vorherige Einstellungen wiederhergestellt.</translation>
    </message>
    <message>
        <source>The settings tried on %1 were not kept before the link was lost or the app was closed.</source>
        <translation>Die auf %1 erprobten Einstellungen wurden nicht beibehalten, bevor die Verbindung abbrach oder die App geschlossen wurde.</translation>
    </message>
    <message>
        <source>Settings Not Kept Yet</source>
        <translation>Einstellungen noch nicht beibehalten</translation>
    </message>
    <message>
        <source>The device is trying new settings. Without an answer they are reverted the next time the app connects to it.</source>
        <translation>Das Gerät erprobt neue Einstellungen. Ohne Antwort werden sie bei der nächsten Verbindung der App mit dem Gerät zurückgesetzt.</translation>
    </message>
    <message>
        <source>Keep and Close</source>
        <translation>Beibehalten und schließen</translation>
    </message>
    <message>
        <source>Revert and Close</source>
        <translation>Zurücksetzen und schließen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Movement Settings</source>
        <translation>Bewegungseinstellungen</translation>
    </message>
    <message>
        <source>Try Changes First</source>
        <translation>Änderungen zuerst erproben</translation>
    </message>
    <message>
        <source>After a change to how the device recognises movement, a dialog asks whether to keep it. Without an answer the device returns to its previous settings.</source>
        <translation>Nach einer Änderung daran, wie das Gerät Bewegungen erkennt, fragt ein Dialog, ob sie beibehalten werden soll. Ohne Antwort kehrt das Gerät zu seinen vorherigen Einstellungen zurück.</translation>
    </message>
    <message>
        <source>Time to Keep</source>
        <translation>Zeit zum Beibehalten</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>The app will return to its previous switch access settings in %1 seconds unless you keep these.</source>
        <translation>Die App kehrt in %1 Sekunden zu ihren vorherigen Einstellungen der Schaltersteuerung zurück, wenn Sie diese nicht beibehalten.</translation>
    </message>
    <message>
        <source>The switch access settings tried when the app was last closed were not kept.</source>
        <translation>Die Einstellungen der Schaltersteuerung, die beim letzten Schließen der App erprobt wurden, wurden nicht beibehalten.</translation>
    </message>
    <message>
        <source>The app is trying new switch access settings. Without an answer they are reverted the next time the app starts.</source>
        <translation>Die App erprobt neue Einstellungen der Schaltersteuerung. Ohne Antwort werden sie beim nächsten Start der App zurückgesetzt.</translation>
    </message>
    <message>
        <source>Settings kept.</source>
        <translation>Einstellungen beibehalten.</translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Left Click</source>
        <translation>Linksklick</translation>
    </message>
    <message>
        <source>Left Hold</source>
        <translation>Links halten</translation>
    </message>
    <message>
        <source>Left Double Click</source>
        <translation>Links-Doppelklick</translation>
    </message>
    <message>
        <source>Middle Click</source>
        <translation>Mittelklick</translation>
    </message>
    <message>
        <source>Middle Hold</source>
        <translation>Mitte halten</translation>
    </message>
    <message>
        <source>Middle Double Click</source>
        <translation>Mittel-Doppelklick</translation>
    </message>
    <message>
        <source>Right Click</source>
        <translation>Rechtsklick</translation>
    </message>
    <message>
        <source>Right Hold</source>
        <translation>Rechts halten</translation>
    </message>
    <message>
        <source>Right Double Click</source>
        <translation>Rechts-Doppelklick</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Arrow Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>Arrow Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>Arrow Down</source>
        <translation>Pfeil runter</translation>
    </message>
    <message>
        <source>Arrow Up</source>
        <translation>Pfeil hoch</translation>
    </message>
    <message>
        <source>MOUSE BUTTONS</source>
        <translation>MAUSTASTEN</translation>
    </message>
    <message>
        <source>MOUSE BUTTONS (PRESS &amp; HOLD)</source>
        <translation>MAUSTASTEN (GEDRÜCKT HALTEN)</translation>
    </message>
    <message>
        <source>MOUSE CURSOR</source>
        <translation>MAUSZEIGER</translation>
    </message>
    <message>
        <source>SWITCHES</source>
        <translation>SCHALTER</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Tastend</translation>
    </message>
    <message>
        <source>Mouse Cursor</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>Press &amp; Hold</source>
        <translation>Gedrückt halten</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Multi-Switch</source>
        <translation>Mehrfachschalter</translation>
    </message>
    <message>
        <source>Press and Hold</source>
        <translation>Drücken und Halten</translation>
    </message>
    <message>
        <source>Short Press</source>
        <translation>Kurzer Druck</translation>
    </message>
    <message>
        <source>Long Press</source>
        <translation>Langer Druck</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Rotational</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Medium High</source>
        <translation>Mittelhoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Body Reference</source>
        <translation>Körperreferenz</translation>
    </message>
    <message>
        <source>Proportional &amp; Gesture</source>
        <translation>Proportional &amp; Geste</translation>
    </message>
    <message>
        <source>Gesture</source>
        <translation>Geste</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Proportional</translation>
    </message>
    <message>
        <source>Immediate</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Neigung</translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation>Gyro</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Mouse Buttons</source>
        <translation>Maustasten</translation>
    </message>
    <message>
        <source>Mouse Buttons (Press &amp; Hold)</source>
        <translation>Maustasten (gedrückt halten)</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Manual Switches</source>
        <translation>Manuelle Schalter</translation>
    </message>
    <message>
        <source>Scroll Toggle</source>
        <translation>Scrollen ein/aus</translation>
    </message>
    <message>
        <source>Mouse Left Click</source>
        <translation>Maus-Linksklick</translation>
    </message>
    <message>
        <source>Mouse Left Double Click</source>
        <translation>Maus-Links-Doppelklick</translation>
    </message>
    <message>
        <source>Mouse Left Hold Toggle</source>
        <translation>Maus links halten ein/aus</translation>
    </message>
    <message>
        <source>Mouse Left Press &amp; Hold</source>
        <translation>Maus links gedrückt halten</translation>
    </message>
    <message>
        <source>Mouse Middle Click</source>
        <translation>Maus-Mittelklick</translation>
    </message>
    <message>
        <source>Mouse Middle Double Click</source>
        <translation>Maus-Mittel-Doppelklick</translation>
    </message>
    <message>
        <source>Mouse Middle Hold Toggle</source>
        <translation>Maus Mitte halten ein/aus</translation>
    </message>
    <message>
        <source>Mouse Middle Press &amp; Hold</source>
        <translation>Maus Mitte gedrückt halten</translation>
    </message>
    <message>
        <source>Mouse Right Click</source>
        <translation>Maus-Rechtsklick</translation>
    </message>
    <message>
        <source>Mouse Right Double Click</source>
        <translation>Maus-Rechts-Doppelklick</translation>
    </message>
    <message>
        <source>Mouse Right Hold Toggle</source>
        <translation>Maus rechts halten ein/aus</translation>
    </message>
    <message>
        <source>Mouse Right Press &amp; Hold</source>
        <translation>Maus rechts gedrückt halten</translation>
    </message>
    <message>
        <source>Switch %1</source>
        <translation>Schalter %1</translation>
    </message>
    <message>
        <source>Toggle Switch %1</source>
        <translation>Umschalter %1</translation>
    </message>
    <message>
        <source>Manual Switch %1</source>
        <translation>Manueller Schalter %1</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pause/Fortsetzen</translation>
    </message>
    <message>
        <source>Next Device</source>
        <translation>Nächstes Gerät</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Tilt Left</source>
        <translation>Nach links neigen</translation>
    </message>
    <message>
        <source>Tilt Right</source>
        <translation>Nach rechts neigen</translation>
    </message>
    <message>
        <source>Tilt Up</source>
        <translation>Nach oben neigen</translation>
    </message>
    <message>
        <source>Tilt Down</source>
        <translation>Nach unten neigen</translation>
    </message>
    <message>
        <source>Point Left</source>
        <translation>Nach links schauen</translation>
    </message>
    <message>
        <source>Point Right</source>
        <translation>Nach rechts schauen</translation>
    </message>
    <message>
        <source>Single Gesture</source>
        <translation>Einzelgeste</translation>
    </message>
    <message>
        <source>Double Gesture</source>
        <translation>Doppelgeste</translation>
    </message>
    <message>
        <source>Triple Gesture</source>
        <translation>Dreifachgeste</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Hold &amp; Release</source>
        <translation>Halten &amp; Loslassen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Cheek</source>
        <translation>Wange</translation>
    </message>
    <message>
        <source>Eyebrow</source>
        <translation>Augenbraue</translation>
    </message>
    <message>
        <source>Jaw</source>
        <translation>Kiefer</translation>
    </message>
    <message>
        <source>Finger</source>
        <translation>Finger</translation>
    </message>
    <message>
        <source>Wrist</source>
        <translation>Handgelenk</translation>
    </message>
    <message>
        <source>Shoulder</source>
        <translation>Schulter</translation>
    </message>
    <message>
        <source>Knee</source>
        <translation>Knie</translation>
    </message>
    <message>
        <source>Chest</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>Mounted</source>
        <translation>Montiert</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>X Proportional</source>
        <translation>X proportional</translation>
    </message>
    <message>
        <source>Y Proportional</source>
        <translation>Y proportional</translation>
    </message>
    <message>
        <source>Z Proportional</source>
        <translation>Z proportional</translation>
    </message>
    <message>
        <source>Left Right Tilt (Gyro)</source>
        <translation>Neigung links/rechts (Gyro)</translation>
    </message>
    <message>
        <source>Up Down Tilt (Gyro)</source>
        <translation>Neigung oben/unten (Gyro)</translation>
    </message>
    <message>
        <source>Left Right Look (Gyro)</source>
        <translation>Blick links/rechts (Gyro)</translation>
    </message>
    <message>
        <source>Right Tilt Single Gesture</source>
        <translation>Rechtsneigung Einzelgeste</translation>
    </message>
    <message>
        <source>Right Tilt Double Gesture</source>
        <translation>Rechtsneigung Doppelgeste</translation>
    </message>
    <message>
        <source>Right Tilt Triple Gesture</source>
        <translation>Rechtsneigung Dreifachgeste</translation>
    </message>
    <message>
        <source>Right Tilt Hold</source>
        <translation>Rechtsneigung halten</translation>
    </message>
    <message>
        <source>Left Tilt Single Gesture</source>
        <translation>Linksneigung Einzelgeste</translation>
    </message>
    <message>
        <source>Left Tilt Double Gesture</source>
        <translation>Linksneigung Doppelgeste</translation>
    </message>
    <message>
        <source>Left Tilt Triple Gesture</source>
        <translation>Linksneigung Dreifachgeste</translation>
    </message>
    <message>
        <source>Left Tilt Hold</source>
        <translation>Linksneigung halten</translation>
    </message>
    <message>
        <source>Down Tilt Single Gesture</source>
        <translation>Abwärtsneigung Einzelgeste</translation>
    </message>
    <message>
        <source>Down Tilt Double Gesture</source>
        <translation>Abwärtsneigung Doppelgeste</translation>
    </message>
    <message>
        <source>Down Tilt Triple Gesture</source>
        <translation>Abwärtsneigung Dreifachgeste</translation>
    </message>
    <message>
        <source>Down Tilt Hold</source>
        <translation>Abwärtsneigung halten</translation>
    </message>
    <message>
        <source>Up Tilt Single Gesture</source>
        <translation>Aufwärtsneigung Einzelgeste</translation>
    </message>
    <message>
        <source>Up Tilt Double Gesture</source>
        <translation>Aufwärtsneigung Doppelgeste</translation>
    </message>
    <message>
        <source>Up Tilt Triple Gesture</source>
        <translation>Aufwärtsneigung Dreifachgeste</translation>
    </message>
    <message>
        <source>Up Tilt Hold</source>
        <translation>Aufwärtsneigung halten</translation>
    </message>
    <message>
        <source>Left Look Single Gesture</source>
        <translation>Blick links Einzelgeste</translation>
    </message>
    <message>
        <source>Left Look Double Gesture</source>
        <translation>Blick links Doppelgeste</translation>
    </message>
    <message>
        <source>Left Look Triple Gesture</source>
        <translation>Blick links Dreifachgeste</translation>
    </message>
    <message>
        <source>Left Look Hold</source>
        <translation>Blick links halten</translation>
    </message>
    <message>
        <source>Right Look Single Gesture</source>
        <translation>Blick rechts Einzelgeste</translation>
    </message>
    <message>
        <source>Right Look Double Gesture</source>
        <translation>Blick rechts Doppelgeste</translation>
    </message>
    <message>
        <source>Right Look Triple Gesture</source>
        <translation>Blick rechts Dreifachgeste</translation>
    </message>
    <message>
        <source>Right Look Hold</source>
        <translation>Blick rechts halten</translation>
    </message>
    <message>
        <source>1 Second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>2 Seconds</source>
        <translation>2 Sekunden</translation>
    </message>
    <message>
        <source>3 Seconds</source>
        <translation>3 Sekunden</translation>
    </message>
    <message>
        <source>4 Seconds</source>
        <translation>4 Sekunden</translation>
    </message>
    <message>
        <source>5 Seconds</source>
        <translation>5 Sekunden</translation>
    </message>
</context>
<context>
    <name>vantor::AppState</name>
    <message>
        <source>No device is connected.</source>
        <translation>Kein Gerät ist verbunden.</translation>
    </message>
    <message>
        <source>The link to the device was lost before this change was written.</source>
        <translation>Die Verbindung zum Gerät ging verloren, bevor diese Änderung geschrieben wurde.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>a profile of a %1 cannot be applied to %2, a %3</source>
        <translation>ein Profil für %1 kann nicht auf %2 (%3) übertragen werden</translation>
    </message>
</context>
<context>
    <name>vantor::ChangeHistoryList</name>
    <message>
        <source>ddd d MMM</source>
        <translation>ddd, d. MMM</translation>
    </message>
    <message>
        <source>ddd d MMM yyyy</source>
        <translation>ddd, d. MMM yyyy</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n settings back to their defaults</source>
        <translation>
            <numerusform>%n Einstellung auf ihren Standardwert zurückgesetzt</numerusform>
            <numerusform>%n Einstellungen auf ihre Standardwerte zurückgesetzt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n settings changed</source>
        <translation>
            <numerusform>%n Einstellung geändert</numerusform>
            <numerusform>%n Einstellungen geändert</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
</context>
<context>
    <name>vantor::DeviceSharing</name>
    <message>
        <source>The setup sheet could not be saved.</source>
        <translation>Das Einrichtungsblatt konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>vantor::SettingsTransfer</name>
    <message>
        <source>No device is connected.</source>
        <translation>Kein Gerät ist verbunden.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Writing %1 (%2 of %3)</source>
        <translation>%1 wird geschrieben (%2 von %3)</translation>
    </message>
    <message>
        <source>Settings Not Written</source>
        <translation>Einstellungen nicht geschrieben</translation>
    </message>
    <message>
        <source>%1
Nothing was written.</source>
        <translation>%1
Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Settings Partly Written</source>
        <translation>Einstellungen teilweise geschrieben</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Geschrieben: %1.</translation>
    </message>
    <message>
        <source>%1
Not written: %2.
The device reported: %3
The settings from before are kept as a backup.</source>
        <translation>%1
Nicht geschrieben: %2.
Das Gerät meldete: %3
Die vorherigen Einstellungen bleiben als Sicherung erhalten.</translation>
    </message>
    <message>
        <source>This change is no longer in the device&apos;s history.</source>
        <translation>Diese Änderung ist nicht mehr im Verlauf des Geräts.</translation>
    </message>
    <message>
        <source>%1: now %2</source>
        <translation>%1: jetzt %2</translation>
    </message>
</context>
<context>
    <name>vantor::qml::ActionTestPad</name>
    <message>
        <source>%1, %2 after the start</source>
        <translation>%1, %2 nach dem Start</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Home</source>
        <comment>key</comment>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <comment>key</comment>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Insert</source>
        <comment>key</comment>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>key</comment>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Menu</source>
        <comment>key</comment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>%1 pixels per second</source>
        <translation>%1 Pixel pro Sekunde</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>AltGr</source>
        <translation>AltGr</translation>
    </message>
    <message>
        <source>Unknown key</source>
        <translation>Unbekannte Taste</translation>
    </message>
    <message>
        <source>Left button</source>
        <translation>Linke Maustaste</translation>
    </message>
    <message>
        <source>Right button</source>
        <translation>Rechte Maustaste</translation>
    </message>
    <message>
        <source>Middle button</source>
        <translation>Mittlere Maustaste</translation>
    </message>
    <message>
        <source>Back button</source>
        <translation>Zurück-Maustaste</translation>
    </message>
    <message>
        <source>Forward button</source>
        <translation>Vorwärts-Maustaste</translation>
    </message>
    <message>
        <source>Mouse button %1</source>
        <translation>Maustaste %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 pressed</source>
        <translation>%1 gedrückt</translation>
    </message>
    <message>
        <source>%1 (select switch)</source>
        <translation>%1 (Auswahlschalter)</translation>
    </message>
    <message>
        <source>%1 (move switch)</source>
        <translation>%1 (Weiterschalter)</translation>
    </message>
    <message>
        <source>%1 released</source>
        <translation>%1 losgelassen</translation>
    </message>
    <message>
        <source>%1 double click</source>
        <translation>%1 Doppelklick</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Nach oben scrollen</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Nach unten scrollen</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>Nach links scrollen</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>Nach rechts scrollen</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n steps</source>
        <translation>
            <numerusform>%1, %n Schritt</numerusform>
            <numerusform>%1, %n Schritte</numerusform>
        </translation>
    </message>
</context>
</TS>
