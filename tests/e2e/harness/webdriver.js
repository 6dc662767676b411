// A small W3C WebDriver client: just what the tests use.
export class WebDriverError extends Error {}

export class WebDriverSession {
  constructor(baseUrl, id) {
    this.url = `${baseUrl}/session/${id}`;
  }

  static async create(baseUrl, capabilities) {
    const value = await request('POST', `${baseUrl}/session`, { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(baseUrl, value.sessionId);
  }

  command(method, path, body) {
    return request(method, `${this.url}${path}`, body);
  }

  delete() {
    return request('DELETE', this.url).catch(() => {});
  }

  handles() {
    return this.command('GET', '/window/handles');
  }

  currentHandle() {
    return this.command('GET', '/window');
  }

  switchTo(handle) {
    return this.command('POST', '/window', { handle });
  }

  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  actions(actions) {
    return this.command('POST', '/actions', { actions });
  }

  screenshot() {
    return this.command('GET', '/screenshot');
  }
}

async function request(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: body ? { 'Content-Type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const text = await response.text();
  const json = text ? JSON.parse(text) : {};
  if (!response.ok) {
    throw new WebDriverError(`${method} ${url}: ${json.value?.error} ${json.value?.message ?? ''}`);
  }
  return json.value;
}
