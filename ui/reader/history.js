/** The back stack of followed documents: {path, top} entries. */
export class History {
  constructor() {
    this.stack = [];
  }

  push(entry) {
    this.stack.push(entry);
  }

  /** @returns {{path: string, top: number} | null} */
  pop() {
    return this.stack.pop() ?? null;
  }

  get size() {
    return this.stack.length;
  }
}
