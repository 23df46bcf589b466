<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Zelvan::Tracking::ConsentDialog</name>
    <message>
        <source>Facts about this computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zelvan::Tracking::ConsentPanel</name>
    <message>
        <source>The application can send these facts about this computer with its usage reports. Choose which it may send; the values are what it would send now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic system facts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not sent here)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zelvan::Tracking::Facts</name>
    <message>
        <source>Application bitness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usable memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of monitors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main monitor&apos;s scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main monitor&apos;s pixel density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main monitor&apos;s resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating system bitness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating system edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating system version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processor bitness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the application is a 32-bit or a 64-bit program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the main graphics adapter, as the operating system names it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The memory (RAM) installed in the computer, in whole gigabytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The memory that programs can use, installed memory and page or swap files together, in whole gigabytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many monitors the computer shows the application on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The main monitor&apos;s logical dots per inch, which follow the display&apos;s scaling settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The main monitor&apos;s physical dots per inch, from the size that the monitor reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The main monitor&apos;s resolution in pixels, such as 1920x1080.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the operating system is a 32-bit or a 64-bit one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system&apos;s edition, such as Professional or Workstation Edition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system&apos;s name, such as Windows 11 or Debian GNU/Linux 12 (bookworm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system&apos;s version number, such as 10.0.22631.4317 or 12.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the processor runs 32-bit or 64-bit code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The processor&apos;s model name, such as AMD Ryzen 7 5800X 8-Core Processor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
