// Starts the virtual display and the WebDriver service once per run.
import { startServices } from './services.js';

export default async function setup({ provide }) {
  const services = await startServices();
  provide('display', services.display);
  provide('driverUrl', services.driverUrl);
  return () => services.stop();
}
