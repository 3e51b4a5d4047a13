// The render benchmark's views drawn in the browser page (bench/all): for each, the median
// milliseconds per frame with the kept picture and with every item drawn, in Debian's chromium
// (software WebGL on a machine without a graphics card). One line a view:
//   browser render NAME (RENDERER) kept X ms, all drawn Y ms
//
//   node web/test/frame-bench.js PAGE_DIR
'use strict';
const { chromium } = require('playwright-core');
const { serve, chromiumArgs } = require('./serve');

(async () => {
  const server = await serve(process.argv[2]);
  const browser = await chromium.launch({ executablePath: process.env.METRO_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: chromiumArgs });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    await page.goto(server.url + '?bench');
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('hidden'), null,
      { timeout: 60000 });
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'webgl';
    });
    for (let i = 0; ; i++) {
      const line = await page.evaluate((v) => Module.UTF8ToString(Module._metro_bench(v)), i);
      if (!line) break;
      const [name, kept, drawn] = line.split('\t');
      console.log(`browser render ${name} (${/SwiftShader/.test(renderer) ? 'SwiftShader' : renderer}) kept ${kept} ms, all drawn ${drawn} ms`);
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error('frame bench:', e);
  process.exit(1);
});
