// A static server of this package's folder on 127.0.0.1, for the page:
//
//   node serve.mjs [PORT [LOG]]   (default 8000; 0 picks a free port)
//
// prints "http://127.0.0.1:PORT/page/" once it listens. Serves files only
// under this folder, with the types a browser needs for ES modules. With LOG,
// appends "STATUS PATH" for each request to that file.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.dirname(fileURLToPath(import.meta.url));
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/plain; charset=utf-8",
};

const log = process.argv[3];
const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (log !== undefined) {
        response.on("finish", () => fs.appendFileSync(log, `${response.statusCode} ${url.pathname}\n`));
    }
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root + path.sep) && file !== root) {
        response.writeHead(403).end();
        return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, (error, data) => {
        if (error) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
            return;
        }
        response.writeHead(200, {
            "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
            "Cache-Control": "no-store",
        });
        response.end(data);
    });
});

const port = process.argv[2] === undefined ? 8000 : Number(process.argv[2]);
server.listen(port, "127.0.0.1", () => {
    process.stdout.write(`http://127.0.0.1:${server.address().port}/page/\n`);
});
